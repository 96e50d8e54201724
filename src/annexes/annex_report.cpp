#include "annexes/annex_report.h"

#include <QAtomicInt>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QWaitCondition>
#include <deque>
#include <QElapsedTimer>
#include <cstdio>

#include "platform/database_error.h"

namespace tcerj {

ReportDocument RelatorioAnexo::documento(const std::function<void(int)> &progresso) const {
  // Rows kept in memory are read again from the top: the same report may be
  // laid out more than once (preview, then a file).
  const auto volta = [](const std::shared_ptr<ReportRowSource> &fonte) {
    if (fonte)
      fonte->rewind();
  };
  volta(linhas);
  for (const ReportSection &s : definicao.sections)
    volta(s.rows);
  if (linhas)
    return ReportEngine::layout(definicao, *linhas, progresso);
  return ReportEngine::layout(definicao, progresso);
}

bool RelatorioAnexo::salvaPdf(const QString &caminho, QString *erro) const {
  if (linhas)
    linhas->rewind();
  for (const ReportSection &s : definicao.sections)
    if (s.rows)
      s.rows->rewind();
  return ReportEngine::writePdf(definicao, linhas.get(), caminho, erro);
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

namespace {

// Rows fetched by a thread with a connection of its own and handed over as
// they come; all kept, so that the report can be laid out again.
class LinhasAoLado : public ReportRowSource {
public:
  ~LinhasAoLado() override {
    {
      QMutexLocker l(&m_);
      parar_ = true;
    }
    if (thread_) {
      thread_->wait();
      delete thread_;
    }
  }

  // Opens the connection, prepares and executes the query on the thread and
  // waits for that much. 0: rows on the way; 1: the query failed (`erro`);
  // 2: no second connection (nothing was run).
  int comeca(QSqlDatabase db, const QString &sql, const QVariantList &valores, const QString &falha,
             QString *erro) {
    static QAtomicInt contador;
    falha_ = falha;
    const QString origem = db.connectionName();
    const QString nome = QStringLiteral("tcerj-linhas-%1").arg(contador.fetchAndAddRelaxed(1));
    thread_ = QThread::create([this, origem, nome, sql, valores] { busca(origem, nome, sql, valores); });
    thread_->setObjectName(QStringLiteral("tcerj-linhas"));
    thread_->start();
    QMutexLocker l(&m_);
    while (estado_ < 0)
      mudou_.wait(&m_);
    if (estado_ == 1 && erro)
      *erro = erro_;
    return estado_;
  }

  bool next(ReportRow &row) override {
    QMutexLocker l(&m_);
    while (pos_ >= linhas_.size() && !fim_)
      mudou_.wait(&m_);
    if (pos_ >= linhas_.size())
      return false;
    row = linhas_[pos_++];
    return true;
  }
  std::optional<QStringList> columns() const override {
    return colunas_ ? colunas_->names() : QStringList();
  }
  QString error() const override {
    QMutexLocker l(&m_);
    return fim_ ? erro_ : QString();
  }
  bool rewind() override {
    QMutexLocker l(&m_);
    pos_ = 0;
    return true;
  }

private:
  void busca(const QString &origem, const QString &nome, const QString &sql, const QVariantList &valores) {
    {
      QSqlDatabase c = QSqlDatabase::cloneDatabase(origem, nome);
      if (!c.open()) {
        anuncia(2, {});
      } else {
        le(c, sql, valores);
        c.close();
      }
    }
    QSqlDatabase::removeDatabase(nome);
  }

  void anuncia(int estado, const QString &erro) {
    QMutexLocker l(&m_);
    estado_ = estado;
    erro_ = erro;
    if (estado != 0)
      fim_ = true;
    mudou_.wakeAll();
  }

  void le(QSqlDatabase c, const QString &sql, const QVariantList &valores) {
    QSqlQuery q(c);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < valores.size(); ++i)
      q.addBindValue(valores[i]);
    if (!ok || !q.exec()) {
      anuncia(1, databaseErrorMessage(q.lastError()));
      return;
    }
    const QSqlRecord rec = q.record();
    QStringList nomes;
    for (int i = 0; i < rec.count(); ++i)
      nomes << rec.fieldName(i);
    colunas_ = std::make_shared<const ReportColumns>(nomes);
    anuncia(0, {});
    // Handed over in small batches: the layout starts on the first rows
    // while the rest are fetched.
    const int n = int(nomes.size());
    QVector<ReportRow> lote;
    lote.reserve(64);
    bool continua = true;
    const auto entrega = [&] {
      QMutexLocker l(&m_);
      for (ReportRow &r : lote)
        linhas_.push_back(std::move(r));
      lote.clear();
      continua = !parar_;
      mudou_.wakeAll();
    };
    while (continua && q.next()) {
      QVariantList v;
      v.reserve(n);
      for (int i = 0; i < n; ++i)
        v << q.value(i);
      lote.append(ReportRow(colunas_, std::move(v)));
      if (lote.size() == 64)
        entrega();
    }
    entrega();
    const QString falha =
        q.lastError().isValid() ? falha_ + databaseErrorMessage(q.lastError()) : QString();
    QMutexLocker l(&m_);
    fim_ = true;
    erro_ = falha;
    mudou_.wakeAll();
  }

  mutable QMutex m_;
  QWaitCondition mudou_;
  QThread *thread_ = nullptr;
  int estado_ = -1;
  bool fim_ = false, parar_ = false;
  QString erro_, falha_;
  std::shared_ptr<const ReportColumns> colunas_;
  std::deque<ReportRow> linhas_;
  size_t pos_ = 0;
};

} // namespace

std::shared_ptr<ReportRowSource> linhasDaConsultaAoLado(QSqlDatabase db, const QString &sql,
                                                       const QVariantList &valores, QString *erro,
                                                       const QString &falha) {
  auto fonte = std::make_shared<LinhasAoLado>();
  switch (fonte->comeca(db, sql, valores, falha, erro)) {
  case 0:
    return fonte;
  case 1:
    return nullptr;
  default:
    return linhasDaConsulta(db, sql, valores, erro);
  }
}

} // namespace tcerj
