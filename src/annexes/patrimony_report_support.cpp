/*
 * Gathers what the patrimony and stock models share at run time. It runs a query into a row source
 * that owns it, and wraps another source to drop rows and append computed columns. It reads the
 * page frame and CADCLI context and resolves each signer from the INI file or the signers'
 * register. It also builds the column-title band with headings over groups of columns, and stacks
 * bands under one another.
 */
#include "annexes/patrimony_report_support.h"

#include <QSqlError>
#include <QSqlRecord>

#include "data/database_error.h"
#include "platform/ini_file.h"
#include "reports/report_formats.h"
#include "responsible/report_signers.h"
#include "responsible/signer_keys.h"
#include "shell/configuration.h"

namespace tcerj {

std::shared_ptr<LinhasConsulta> LinhasConsulta::executa(QSqlDatabase db, const QString &sql,
                                                        const QVariantMap &parametros, QString *erro) {
  auto r = std::shared_ptr<LinhasConsulta>(new LinhasConsulta);
  // The query lives on the heap, owned by the returned object, so it stays alive for as long as
  // the report reads its rows.
  r->consulta_ = std::make_unique<QSqlQuery>(db);
  QSqlQuery &q = *r->consulta_;
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return nullptr;
  }
  // Each key gets a ':' prefix, so the key "DATA" binds ":DATA" in the model SQL.
  for (auto it = parametros.begin(); it != parametros.end(); ++it)
    q.bindValue(QLatin1Char(':') + it.key(), it.value());
  // On a prepare or exec failure the result is nullptr; the message is written only when `erro` is
  // given.
  if (!q.exec()) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return nullptr;
  }
  r->fonte_ = std::make_unique<SqlQueryRowSource>(q);
  return r;
}

LinhasDerivadas::LinhasDerivadas(std::shared_ptr<ReportRowSource> origem, QList<Coluna> colunas,
                                 std::function<bool(const ReportRow &)> aceita)
    : origem_(std::move(origem)), extras_(std::move(colunas)), aceita_(std::move(aceita)) {
  // The names are the source's columns followed by the extras in their order; a source with no
  // names leaves only the extras.
  QStringList nomes = origem_->columns().value_or(QStringList());
  for (const Coluna &c : extras_)
    nomes << c.nome;
  colunas_ = std::make_shared<const ReportColumns>(nomes);
}

bool LinhasDerivadas::next(ReportRow &row) {
  ReportRow r;
  // Rejected rows are skipped until one passes or the source runs dry; an empty `aceita_` accepts
  // every row.
  while (origem_->next(r)) {
    if (aceita_ && !aceita_(r))
      continue;
    QVariantList valores;
    valores.reserve(r.size() + extras_.size());
    for (int i = 0; i < r.size(); ++i)
      valores << r.value(i);
    for (const Coluna &c : extras_)
      valores << c.valor(r);
    // Every produced row shares the single column list built in the constructor.
    row = ReportRow(colunas_, valores);
    return true;
  }
  return false;
}

std::optional<QStringList> LinhasDerivadas::columns() const { return colunas_->names(); }

std::optional<ContextoPatrimonio> contextoPatrimonio(QSqlDatabase db, QString *erro) {
  std::optional<MolduraAnexo> m = MolduraAnexo::doBanco(db, erro);
  if (!m)
    return std::nullopt;
  ContextoPatrimonio c;
  c.moldura = *m;
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT MEXER, CID, ESTOQUE_SETOR FROM CADCLI"))) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return std::nullopt;
  }
  // Only the first CADCLI row is read; with none, the context still returns, with year 0 and an
  // empty city and stock flag.
  if (q.next()) {
    c.ano = q.value(0).toInt();
    c.cidade = q.value(1).toString();
    c.estoqueSetor = q.value(2).toString().trimmed();
  }
  return c;
}

Signatario signatarioDoIni(QSqlDatabase db, int empresa, const SignatarioIni &s, const QString &papel) {
  const DadosSignatario d = leSignatario(IniFile(iniDoPrograma()), s);
  Signatario r{papel, d.nome, d.cargo, d.matricula};
  // A name in the INI that is not blank wins; otherwise name, cargo and matricula all come from
  // the register row for `empresa`, and the role is kept either way.
  if (!d.nome.trimmed().isEmpty())
    return r;
  const AssinantesRelatorio reg = assinantesDoRelatorio(db, empresa, s.tipoRelat, s.tipoResp);
  r.nome = reg.coluna(QStringLiteral("NOME"));
  r.cargo = reg.coluna(QStringLiteral("CARGO"));
  r.matricula = reg.coluna(QStringLiteral("MATRICULA"));
  return r;
}

void empilha(ReportBand &destino, const ReportBand &origem, double espaco) {
  // Example: destination height 20, gap 5, source height 10; the source's elements move down 25
  // and the height becomes 35.
  const double topo = destino.height + espaco;
  for (ReportElement e : origem.elements) {
    e.y += topo;
    destino << e;
  }
  destino.height = topo + origem.height;
}

ReportBand titulosComFaixas(const ColumnTable &t, const QVector<FaixaTitulo> &faixas, double altura) {
  ReportFont fonte;
  fonte.size = 9;
  fonte.bold = true;
  const auto cabecalho = [&fonte](double x, double y, double w, double h, const QString &texto) {
    ReportElement e = rpt::text(x, y, w, h, texto).center().framed();
    e.fontSpec = fonte;
    return e;
  };
  const QVector<ListColumn> &colunas = t.columns();
  // The first heading whose range holds column i is returned, so overlapping ranges go to the
  // earlier heading.
  const auto faixaDe = [&faixas](int i) {
    return std::find_if(faixas.begin(), faixas.end(),
                        [i](const FaixaTitulo &f) { return i >= f.primeira && i < f.primeira + f.quantas; });
  };
  const auto larguraDaFaixa = [&colunas](const FaixaTitulo &f) {
    double w = 0;
    for (int j = f.primeira; j < f.primeira + f.quantas && j < colunas.size(); ++j)
      w += colunas[j].width;
    return w;
  };
  // Each title wrapped inside its cell: the rows are as tall as their
  // longest title needs.
  const double recuo = 2 * ColumnTable::kRecuoTitulo;
  const auto precisa = [&](const QString &texto, double w) { return rpt::textHeight(fonte, texto, w - recuo) + recuo; };
  // The floors are the full height for plain titles and half of it for each of the two rows.
  double inteira = altura, alturaFaixa = altura / 2, baixo = altura / 2;
  for (int i = 0; i < colunas.size(); ++i) {
    const auto faixa = faixaDe(i);
    if (faixa == faixas.end()) {
      inteira = std::max(inteira, precisa(colunas[i].title, colunas[i].width));
    } else {
      baixo = std::max(baixo, precisa(colunas[i].title, colunas[i].width));
      alturaFaixa = std::max(alturaFaixa, precisa(faixa->titulo, larguraDaFaixa(*faixa)));
    }
  }
  // Example with height 10: a heading needing 7 and lower titles needing 5 give 12, so the band is
  // 12 tall. The lower row then becomes 5 and fills what the heading leaves.
  const double total = std::max(inteira, alturaFaixa + baixo);
  baixo = total - alturaFaixa;
  ReportBand b(total);
  double x = 0;
  for (int i = 0; i < colunas.size(); ++i) {
    const auto faixa = faixaDe(i);
    if (faixa == faixas.end()) {
      b << cabecalho(x, 0, colunas[i].width, total, colunas[i].title);
    } else {
      // The heading is drawn once, at its first column, spanning the widths of all its columns.
      if (faixa->primeira == i)
        b << cabecalho(x, 0, larguraDaFaixa(*faixa), alturaFaixa, faixa->titulo);
      b << cabecalho(x, alturaFaixa, colunas[i].width, baixo, colunas[i].title);
    }
    x += colunas[i].width;
  }
  return b;
}

QString dataBarra(const QDate &d) { return formataData(d, kFormatoData); }

} // namespace tcerj
