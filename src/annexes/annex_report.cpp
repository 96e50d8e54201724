#include "annexes/annex_report.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/database_error.h"

namespace tcerj {

ReportDocument RelatorioAnexo::documento(const std::function<void(int)> &progresso) const {
  // Rows kept in memory are read again from the top: the same report may be
  // laid out more than once (preview, then a file).
  const auto volta = [](const std::shared_ptr<ReportRowSource> &fonte) {
    if (auto *t = dynamic_cast<ReportRowTable *>(fonte.get()))
      t->rewind();
  };
  volta(linhas);
  for (const ReportSection &s : definicao.sections)
    volta(s.rows);
  if (linhas)
    return ReportEngine::layout(definicao, *linhas, progresso);
  return ReportEngine::layout(definicao, progresso);
}

bool RelatorioAnexo::salvaPdf(const QString &caminho, QString *erro) const {
  const ReportDocument doc = documento();
  if (!doc.ok()) {
    if (erro)
      *erro = doc.error();
    return false;
  }
  return doc.writePdf(caminho, erro);
}

std::shared_ptr<ReportRowTable> linhasDaConsulta(QSqlDatabase db, const QString &sql,
                                                 const QVariantList &valores, QString *erro) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return nullptr;
  }
  for (const QVariant &v : valores)
    q.addBindValue(v);
  if (!q.exec()) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return nullptr;
  }
  const QSqlRecord rec = q.record();
  QStringList colunas;
  for (int i = 0; i < rec.count(); ++i)
    colunas << rec.fieldName(i);
  auto t = std::make_shared<ReportRowTable>(colunas);
  while (q.next()) {
    QVariantList linha;
    linha.reserve(colunas.size());
    for (int i = 0; i < colunas.size(); ++i)
      linha << q.value(i);
    t->add(linha);
  }
  if (q.lastError().isValid()) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return nullptr;
  }
  return t;
}

} // namespace tcerj
