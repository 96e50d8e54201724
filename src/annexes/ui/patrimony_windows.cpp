/*
 * Five print dialogs for the patrimony and stock models 11, 12, 17, 18 and 20, all built on
 * TfrmRelatorioAnexo. Each constructor fills entradas() with its options. Each monta copies the
 * current choices into that model's options struct, calls the model function on the context
 * database and converts the result through emAnexo. Every abreModeloNN goes through abre, which
 * copies the context's MesRef into REFERENCIA before exec, so mesDe can read it when monta runs.
 * Model 17 also loads and saves a free text in the "D" host folder, with GuardaEdicoes watching
 * the text's modified flag.
 */
#include "annexes/ui/patrimony_windows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "annexes/patrimony_models.h"
#include "annexes/stock_models.h"
#include "data/ui/unsaved_edits_guard.h"
#include "platform/messages.h"
#include "shell/configuration.h"

namespace tcerj {

namespace {

QGroupBox *grupo(QWidget *pai, const QString &titulo, const QString &nome) {
  auto *g = new QGroupBox(titulo, pai);
  g->setObjectName(nome);
  // The group is given a vertical layout here so that opcao can append buttons through layout().
  new QVBoxLayout(g);
  return g;
}

QRadioButton *opcao(QGroupBox *g, const QString &texto, const QString &nome) {
  auto *r = new QRadioButton(texto, g);
  r->setObjectName(nome);
  g->layout()->addWidget(r);
  return r;
}

// The model's month: REFERENCIA as the catalogue set it, else the period's.
int mesDe(const TfrmRelatorioAnexo &w) {
  bool ok = false;
  // When REFERENCIA is not a number, for example "Mar", ok stays false and the period's month is
  // used instead.
  const int mes = w.REFERENCIA.toInt(&ok);
  return ok ? mes : w.contexto().periodo.mes;
}

// This conversion is shared by every monta here. On failure the error text is copied only when
// erro is non-null, and the result is nullopt.
std::optional<RelatorioAnexo> emAnexo(RelatorioModelo r, QString *erro) {
  if (!r.ok()) {
    if (erro)
      *erro = r.erro;
    return std::nullopt;
  }
  return RelatorioAnexo{std::move(r.definicao), nullptr};
}

template <class Janela>
void abre(const ContextoAnexo &contexto, QWidget *catalogo, bool comEspera) {
  Janela *w = nullptr;
  // Models 18 and 20 are built behind the wait window, while models 11, 12 and 17 are built
  // directly.
  if (comEspera)
    comJanelaDeEspera(catalogo, [&] { w = new Janela(contexto, catalogo); });
  else
    w = new Janela(contexto, catalogo);
  // REFERENCIA is set only after construction, so constructors cannot see it; only monta reads it,
  // through mesDe.
  w->REFERENCIA = contexto.MesRef;
  w->exec();
}

} // namespace

// ------------------------------------------------------------------ model 11

TfrmModelo11::TfrmModelo11(const ContextoAnexo &contexto, QWidget *parent)
    : TfrmRelatorioAnexo(contexto, QStringLiteral("TCE - RJ"), QStringLiteral(" BENS PATRIMONIAIS"), parent,
                         QStringLiteral("Imprimir")) {
  setObjectName(QStringLiteral("TfrmModelo11"));
  auto *l = new QVBoxLayout(entradas());
  QGroupBox *g = grupo(entradas(), QStringLiteral(" Opções de Impressão "), QStringLiteral("rgOpcoes"));
  const int ano = contexto.AnoATUAL.toInt();
  // For an AnoATUAL of n, the two options are labelled for years n−1 and n, with the earlier year
  // checked by default.
  rbAnoAnterior = opcao(g, textoOpcaoModelo11(ano - 1), QStringLiteral("rbAnoAnterior"));
  rbAnoAtual = opcao(g, textoOpcaoModelo11(ano), QStringLiteral("rbAnoAtual"));
  rbAnoAnterior->setChecked(true);
  chNovaPagina = new QCheckBox(QStringLiteral("Iniciar Nova Página por Órgão/Unidade"), entradas());
  chNovaPagina->setObjectName(QStringLiteral("chNovaPagina"));
  l->addWidget(g);
  l->addWidget(chNovaPagina);
  l->addStretch();
}

std::optional<RelatorioAnexo> TfrmModelo11::monta(QString *erro) {
  OpcoesModelo11 o;
  o.anoAnterior = rbAnoAnterior->isChecked();
  o.novaPaginaPorOrgao = chNovaPagina->isChecked();
  o.empresa = contexto().CODEMP;
  // The signature date is the day the report is printed, not a date taken from the period.
  o.dataAssinatura = QDate::currentDate();
  RelatorioModelo r;
  // The report is built inside the wait window; r is filled by the lambda before being passed to
  // emAnexo.
  comJanelaDeEspera(this, [&] { r = modelo11(contexto().db, o); });
  return emAnexo(std::move(r), erro);
}

void abreModelo11(const ContextoAnexo &contexto, QWidget *catalogo) {
  abre<TfrmModelo11>(contexto, catalogo, false);
}

// ------------------------------------------------------------------ model 12

TfrmModelo12::TfrmModelo12(const ContextoAnexo &contexto, QWidget *parent)
    : TfrmRelatorioAnexo(contexto, QStringLiteral("TCE - RJ"), QStringLiteral(" BENS PATRIMONIAS"), parent,
                         QStringLiteral("Imprimir")) {
  setObjectName(QStringLiteral("TfrmModelo12"));
  auto *l = new QVBoxLayout(entradas());
  QGroupBox *g = grupo(entradas(), QStringLiteral(" Opções de Impressão "), QStringLiteral("rgOpcoes"));
  rbAnalitico = opcao(g, QStringLiteral("Imprimir Relatório Analitico por Unidade/Setor Agrupado por Plano de Contas"),
                      QStringLiteral("rbAnalitico"));
  rbSintetico = opcao(g, QStringLiteral("Imprimir Relatório Sintético Agrupado por Plano de Contas"),
                      QStringLiteral("rbSintetico"));
  rbAnalitico->setChecked(true);
  chNovaPagina = new QCheckBox(QStringLiteral("Iniciar Nova Página por Órgão/Unidade"), entradas());
  chNovaPagina->setObjectName(QStringLiteral("chNovaPagina"));
  // The button is checked before this connect, so no toggled signal reaches the checkbox; it
  // starts enabled, which matches the analytic choice.
  connect(rbAnalitico, &QRadioButton::toggled, chNovaPagina, &QCheckBox::setEnabled);
  l->addWidget(g);
  l->addWidget(chNovaPagina);
  l->addStretch();
}

std::optional<RelatorioAnexo> TfrmModelo12::monta(QString *erro) {
  OpcoesModelo12 o;
  o.mes = mesDe(*this);
  o.analitico = rbAnalitico->isChecked();
  // A tick left in the checkbox from before switching to synthetic is ignored, because new pages
  // apply only to the analytic report.
  o.novaPaginaPorOrgao = o.analitico && chNovaPagina->isChecked();
  o.empresa = contexto().CODEMP;
  o.dataAssinatura = QDate::currentDate();
  RelatorioModelo r;
  comJanelaDeEspera(this, [&] { r = modelo12(contexto().db, o); });
  return emAnexo(std::move(r), erro);
}

void abreModelo12(const ContextoAnexo &contexto, QWidget *catalogo) {
  abre<TfrmModelo12>(contexto, catalogo, false);
}

// ------------------------------------------------------------------ model 17

TfrmModelo17::TfrmModelo17(const ContextoAnexo &contexto, QWidget *parent)
    : TfrmRelatorioAnexo(contexto, QStringLiteral("TCE - RJ"), QString(), parent, QStringLiteral("Imprimir")) {
  setObjectName(QStringLiteral("TfrmModelo17"));
  // If no label with this name exists, nothing is hidden.
  if (auto *painel = findChild<QLabel *>(QStringLiteral("pnlTitulo")))
    painel->hide(); // this model has no title panel
  auto *l = new QVBoxLayout(entradas());
  QGroupBox *g = grupo(entradas(), QStringLiteral(" Tendo em vista:"), QStringLiteral("gbTendoEmVista"));
  memTendoEmVista = new QPlainTextEdit(g);
  memTendoEmVista->setObjectName(QStringLiteral("memTendoEmVista"));
  g->layout()->addWidget(memTendoEmVista);
  btnSalvar = new QPushButton(QStringLiteral("&Salvar"), entradas());
  btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
  btnSalvar->setAutoDefault(false);
  connect(btnSalvar, &QPushButton::clicked, this, [this] { salva(); });
  auto *linha = new QHBoxLayout;
  linha->addStretch();
  linha->addWidget(btnSalvar);
  l->addWidget(g, 1);
  l->addLayout(linha);
  resize(560, 380);

  QString falha;
  // A read failure is shown only as a warning, and the dialog still opens with whatever lines were
  // returned.
  const QStringList texto = leTextoModelo17(pastaHost(QStringLiteral("D")), &falha);
  if (!falha.isEmpty())
    aviso(falha);
  memTendoEmVista->setPlainText(texto.join(QLatin1Char('\n')));
  // The flag is cleared after loading so that the loaded text itself does not count as an unsaved
  // edit for the guard.
  memTendoEmVista->document()->setModified(false);
  new GuardaEdicoes(this, {[this] { return memTendoEmVista->document()->isModified(); }, {}});
}

bool TfrmModelo17::salva() {
  const QString texto = memTendoEmVista->toPlainText();
  // Splitting an empty QString yields one empty line, so empty text is written as an empty list
  // instead.
  const QStringList linhas = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
  QString falha;
  if (!gravaTextoModelo17(pastaHost(QStringLiteral("D")), linhas, &falha)) {
    erro(falha);
    return false;
  }
  // The modified flag is cleared only after a successful write, so a failed save keeps the guard
  // asking on close.
  memTendoEmVista->document()->setModified(false);
  informacao(QStringLiteral("Arquivo Salvo Com Sucesso!"), QStringLiteral("ATENÇÃO"));
  return true;
}

std::optional<RelatorioAnexo> TfrmModelo17::monta(QString *erro) {
  OpcoesModelo17 o;
  o.mes = mesDe(*this);
  const QString texto = memTendoEmVista->toPlainText();
  // The printout uses the text on screen whether or not it was saved, and no question is asked
  // first; an empty text again becomes an empty list.
  o.tendoEmVista = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
  return emAnexo(modelo17(contexto().db, o), erro);
}

void abreModelo17(const ContextoAnexo &contexto, QWidget *catalogo) {
  abre<TfrmModelo17>(contexto, catalogo, false);
}

// ------------------------------------------------------------------ model 18

TfrmModelo18::TfrmModelo18(const ContextoAnexo &contexto, QWidget *parent)
    : TfrmRelatorioAnexo(contexto, QStringLiteral("TCE - RJ"),
                         QStringLiteral(" FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP"), parent,
                         QStringLiteral("&Imprimir")) {
  setObjectName(QStringLiteral("TfrmModelo18"));
  auto *l = new QVBoxLayout(entradas());
  QGroupBox *g = grupo(entradas(), QStringLiteral(" Tipo "), QStringLiteral("rgTipo"));
  rbTodos = opcao(g, QStringLiteral("Todos o Itens"), QStringLiteral("rbTodos"));
  rbBaixados = opcao(g, QStringLiteral("Somente os Baixados"), QStringLiteral("rbBaixados"));
  rbTodos->setChecked(true);
  l->addWidget(g);
  l->addStretch();
}

std::optional<RelatorioAnexo> TfrmModelo18::monta(QString *erro) {
  OpcoesModelo18 o;
  // Unchecked "Somente os Baixados" means every item is printed.
  o.somenteBaixados = rbBaixados->isChecked();
  return emAnexo(modelo18(contexto().db, o), erro);
}

void abreModelo18(const ContextoAnexo &contexto, QWidget *catalogo) {
  abre<TfrmModelo18>(contexto, catalogo, true);
}

// ------------------------------------------------------------------ model 20

TfrmModelo20::TfrmModelo20(const ContextoAnexo &contexto, QWidget *parent)
    : TfrmRelatorioAnexo(contexto, QStringLiteral("TCE - RJ"), QStringLiteral(" BENS EM ALMOXARIFADO"), parent,
                         QStringLiteral("Imprimir")) {
  setObjectName(QStringLiteral("TfrmModelo20"));
  auto *l = new QVBoxLayout(entradas());
  QGroupBox *g = grupo(entradas(), QStringLiteral(" Opções de Impressão "), QStringLiteral("rgOpcoes"));
  rbSetor = opcao(g, QStringLiteral("Imprimir Arrolamento das Existências (UNIDADE SETOR)"), QStringLiteral("rbSetor"));
  rbGeral = opcao(g, QStringLiteral("Imprimir Arrolamento das Existências (GERAL)"), QStringLiteral("rbGeral"));
  rbSetor->setChecked(true);
  l->addWidget(g);
  l->addStretch();
}

std::optional<RelatorioAnexo> TfrmModelo20::monta(QString *erro) {
  OpcoesModelo20 o;
  o.mes = mesDe(*this);
  // When the option is false the general listing is printed instead of the one by unit and sector.
  o.porSetor = rbSetor->isChecked();
  o.empresa = contexto().CODEMP;
  return emAnexo(modelo20(contexto().db, o), erro);
}

void abreModelo20(const ContextoAnexo &contexto, QWidget *catalogo) {
  abre<TfrmModelo20>(contexto, catalogo, true);
}

} // namespace tcerj
