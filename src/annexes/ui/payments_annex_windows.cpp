/*
 * Builds the two payment-report dialogs on top of the annex report frame. JanelaPagamentos creates
 * the inputs both dialogs share: two date boxes, the entity combo, and the budget and extra-budget
 * checks. It also wires Enter to move focus between inputs. Each subclass lays those shared inputs
 * out in its own widget tree and adds its own. When the frame asks for a report, monta validates
 * the period through periodo, copies the inputs into a filter, and runs the report query inside
 * the wait window through comEspera. TFAnexo_IX also watches the account box so that leaving it
 * looks up and shows the account's RECUR.
 */
#include "annexes/ui/payments_annex_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "formatting/entity_entry.h"
#include "platform/messages.h"
#include "relationships/ui/account_search_dialog.h"
#include "relationships/ui/link_search_dialog.h"

namespace tcerj {

namespace {

// Sets the object name, read as Latin-1, and hands back the same pointer, so a widget can be
// created, named and assigned in one expression.
template <typename T> T *nomeado(T *w, const char *nome) {
  w->setObjectName(QString::fromLatin1(nome));
  return w;
}

// The box is capped at 110 pixels; dia may be an invalid QDate, which the constructor passes when
// the catalogue's month lies outside 1 to 12.
CaixaData *caixaDeData(QWidget *pai, const char *nome, const QDate &dia) {
  auto *e = nomeado(new CaixaData(pai), nome);
  e->setMaximumWidth(110);
  e->setData(dia);
  return e;
}

// True only for a key press of Return or of the keypad's Enter; key releases and every other event
// give false, so the filter acts once per press.
bool ehEnterOuReturn(const QEvent *ev) {
  if (ev->type() != QEvent::KeyPress)
    return false;
  const int k = static_cast<const QKeyEvent *>(ev)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// A box of up to three digits (link group, link code).
QLineEdit *caixaDeVinculo(QWidget *pai, const char *nome) {
  auto *e = nomeado(new QLineEdit(pai), nome);
  e->setMaxLength(3);
  // The pattern accepts zero to three digits, so an empty box is valid and a letter or a fourth
  // digit is refused as it is typed.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), e));
  e->setMaximumWidth(48);
  return e;
}

} // namespace

// ------------------------------------------------------------------ shared inputs

JanelaPagamentos::JanelaPagamentos(const ContextoAnexo &contexto, const QString &titulo, QWidget *parent)
    : TfrmRelatorioAnexo(contexto, titulo, titulo.trimmed(), parent, QStringLiteral("Imprimir")) {
  // With a month outside 1 to 12 there is no period to propose, so both date boxes start empty
  // instead of taking periodo.inicio() and periodo.fim().
  const bool mesValido = contexto.periodo.mes >= 1 && contexto.periodo.mes <= 12;
  edDataIni = caixaDeData(entradas(), "edDataIni", mesValido ? contexto.periodo.inicio() : QDate());
  edDataFim = caixaDeData(entradas(), "edDataFim", mesValido ? contexto.periodo.fim() : QDate());
  cboEmpresa = nomeado(new QComboBox(entradas()), "cboEmpresa");
  QString motivo;
  // When the list cannot be read, the combo still gets the single consolidated entry, so empresa()
  // still has a value; the warning with the reason comes after the combo is filled.
  const auto entidades = listaEntidadesAnexos(contexto.db, &motivo);
  cboEmpresa->addItems(entidades.value_or(QStringList{kEntradaConsolidado}));
  cboEmpresa->setCurrentIndex(0);
  if (!entidades)
    aviso(QStringLiteral("Não foi possível ler a lista de entidades.\n") + motivo);
  chkOrcamentaria = nomeado(new QCheckBox(QStringLiteral("ORÇAMENTÁRIA"), entradas()), "chkOrcamentaria");
  // Budget is checked and extra-budget is not, so tipo() of an untouched window is {true, false}.
  chkOrcamentaria->setChecked(true);
  chkExtra = nomeado(new QCheckBox(QStringLiteral("EXTRA-ORÇAMENTÁRIA"), entradas()), "chkExtra");
  // Enter goes from the start date to the end date and from there to the entity combo; the combo
  // has no link, so Enter there is left to the frame.
  encadeiaEnter(edDataIni, edDataFim);
  encadeiaEnter(edDataFim, cboEmpresa);
}

QDate JanelaPagamentos::dataInicial() const { return edDataIni->data(); }
QDate JanelaPagamentos::dataFinal() const { return edDataFim->data(); }

// The code is parsed from the combo's text; text that yields none falls back to 0, the same value
// as the consolidated entry.
int JanelaPagamentos::empresa() const { return entidadeDaEntrada(cboEmpresa->currentText()).value_or(0); }

TipoDespesaPagamentos JanelaPagamentos::tipo() const {
  return {chkOrcamentaria->isChecked(), chkExtra->isChecked()};
}

std::optional<std::pair<QDate, QDate>> JanelaPagamentos::periodo() {
  // A date typed that does not exist is named; an empty one is the
  // described message below.
  for (CaixaData *e : {edDataIni, edDataFim})
    if (e->estado() == CaixaData::Estado::Invalida) {
      // The message names the box and quotes its raw text, since no date can be built from it. The
      // start box is checked first, so when both dates are invalid only the start is reported.
      informacao(mensagemDataInvalida(e == edDataIni ? QStringLiteral("Data Inicial") : QStringLiteral("Data Final"),
                                      e->text()));
      e->setFocus();
      return std::nullopt;
    }
  // A non-empty optional from confirmaPeriodo is the message for a period it refuses; the pair is
  // returned only when both boxes pass both checks.
  if (const auto msg = confirmaPeriodo(dataInicial(), dataFinal())) {
    informacao(*msg);
    edDataIni->setFocus();
    return std::nullopt;
  }
  // Callers use the result only as go or no-go and read the dates again through filtro(), so those
  // dates come from the boxes themselves.
  return std::make_pair(dataInicial(), dataFinal());
}

std::optional<RelatorioAnexo>
JanelaPagamentos::comEspera(const std::function<std::optional<RelatorioAnexo>(QString *)> &f, QString *erro) {
  std::optional<RelatorioAnexo> r;
  // comJanelaDeEspera gives no value back, so f's result is carried out through r, which the
  // lambda captures by reference together with erro.
  comJanelaDeEspera(this, [&] { r = f(erro); });
  return r;
}

void JanelaPagamentos::encadeiaEnter(QWidget *de, QWidget *para) {
  // A second link from the same widget replaces its target in the hash; the filter on the source
  // is what lets eventFilter see its keys.
  m_proximo.insert(de, para);
  de->installEventFilter(this);
}

bool JanelaPagamentos::eventFilter(QObject *obj, QEvent *ev) {
  if (ehEnterOuReturn(ev)) {
    // Widgets without a link get null from value(), and their events go on to the frame's filter;
    // returning true consumes the key so it goes no further.
    if (QWidget *proximo = m_proximo.value(obj)) {
      proximo->setFocus();
      return true;
    }
  }
  return TfrmRelatorioAnexo::eventFilter(obj, ev);
}

// ------------------------------------------------------------------ annex IX

TFAnexo_IX::TFAnexo_IX(const ContextoAnexo &contexto, QWidget *parent)
    : JanelaPagamentos(contexto, QStringLiteral(" Relação de Pagamentos Realizados"), parent) {
  setObjectName(QStringLiteral("FAnexo_IX"));
  QWidget *e = entradas();
  edConta = nomeado(new QLineEdit(e), "edConta");
  // Twelve characters with no validator, so any text can be typed; the account search fills it
  // with the account chosen.
  edConta->setMaxLength(12);
  btnConta = nomeado(new QPushButton(QStringLiteral("..."), e), "btnConta");
  // With autoDefault off, focusing a search button does not make it the default button that Enter
  // would press.
  btnConta->setAutoDefault(false);
  btnConta->setMaximumWidth(32);
  btnConta->setToolTip(QStringLiteral("Pesquisar a conta bancária"));
  // Starts as an ellipsis; the account search and leaving the account box replace it with the
  // account's RECUR.
  lblRecur = nomeado(new QLabel(QStringLiteral("..."), e), "lblRecur");
  edVinGrupo = caixaDeVinculo(e, "edVinGrupo");
  edVinCodigo = caixaDeVinculo(e, "edVinCodigo");
  btnVinculo = nomeado(new QPushButton(QStringLiteral("..."), e), "btnVinculo");
  btnVinculo->setAutoDefault(false);
  btnVinculo->setMaximumWidth(32);
  btnVinculo->setToolTip(QStringLiteral("Pesquisar o vínculo"));

  // Grid rows: 0 account, 1 dates, 2 entity, 3 link, 4 expense types; spanning rows take all four
  // columns, and column 3 takes any extra width.
  auto *grade = new QGridLayout(e);
  grade->addWidget(new QLabel(QStringLiteral("Selecione a Conta:"), e), 0, 0);
  auto *conta = new QHBoxLayout;
  conta->addWidget(edConta);
  conta->addWidget(btnConta);
  conta->addWidget(lblRecur, 1);
  grade->addLayout(conta, 0, 1, 1, 3);
  grade->addWidget(new QLabel(QStringLiteral("Data Inicial:"), e), 1, 0);
  grade->addWidget(edDataIni, 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("Data Final:"), e), 1, 2);
  grade->addWidget(edDataFim, 1, 3);
  auto *gbEmpresa = nomeado(new QGroupBox(QStringLiteral("Selecione a Entidade (Opcional)"), e), "gbEmpresa");
  (new QVBoxLayout(gbEmpresa))->addWidget(cboEmpresa);
  grade->addWidget(gbEmpresa, 2, 0, 1, 4);
  auto *gbVinculo = nomeado(new QGroupBox(QStringLiteral("Selecione o Vínculo (Opcional)"), e), "gbVinculo");
  auto *vinculo = new QHBoxLayout(gbVinculo);
  vinculo->addWidget(new QLabel(QStringLiteral("Vínculo"), gbVinculo));
  vinculo->addWidget(edVinGrupo);
  vinculo->addWidget(edVinCodigo);
  vinculo->addWidget(btnVinculo);
  vinculo->addStretch();
  grade->addWidget(gbVinculo, 3, 0, 1, 4);
  auto *tipos = new QHBoxLayout;
  tipos->addWidget(chkOrcamentaria);
  tipos->addWidget(chkExtra);
  tipos->addStretch();
  grade->addLayout(tipos, 4, 0, 1, 4);
  grade->setColumnStretch(3, 1);

  // Tab order follows the rows top to bottom and left to right within each row.
  setTabOrder(edConta, btnConta);
  setTabOrder(btnConta, edDataIni);
  setTabOrder(edDataIni, edDataFim);
  setTabOrder(edDataFim, cboEmpresa);
  setTabOrder(cboEmpresa, edVinGrupo);
  setTabOrder(edVinGrupo, edVinCodigo);
  setTabOrder(edVinCodigo, btnVinculo);
  setTabOrder(btnVinculo, chkOrcamentaria);
  setTabOrder(chkOrcamentaria, chkExtra);

  // Without this link no filter would sit on edConta, and saiuDaConta would never run. Enter here
  // moves focus to the start date, which sends FocusOut and so also looks up RECUR.
  encadeiaEnter(edConta, edDataIni); // also watches the account box for leaving it
  connect(btnConta, &QPushButton::clicked, this, &TFAnexo_IX::pesquisaConta);
  connect(btnVinculo, &QPushButton::clicked, this, &TFAnexo_IX::pesquisaVinculo);
  edConta->setFocus();
}

// Text boxes are trimmed, so blank input reaches the filter as empty strings.
FiltroAnexoIX TFAnexo_IX::filtro() const {
  FiltroAnexoIX f;
  f.inicio = dataInicial();
  f.fim = dataFinal();
  f.empresa = empresa();
  f.vingrupo = edVinGrupo->text().trimmed();
  f.vincodigo = edVinCodigo->text().trimmed();
  f.conta = edConta->text().trimmed();
  f.tipo = tipo();
  return f;
}

// The dialog lives only for this call. On Accepted, the account and the RECUR column of the chosen
// row are copied in; on cancel nothing changes. Focus returns to the account box either way, so
// leaving it later reruns saiuDaConta against the database.
void TFAnexo_IX::pesquisaConta() {
  TFrmpesqconta pesquisa(contexto().db, this);
  if (pesquisa.exec() == QDialog::Accepted) {
    edConta->setText(pesquisa.conta());
    lblRecur->setText(pesquisa.linhaAtual().value(QStringLiteral("RECUR")));
  }
  edConta->setFocus();
}

// On Accepted both link boxes are filled from the chosen row; on cancel they keep what was typed,
// and focus is not moved.
void TFAnexo_IX::pesquisaVinculo() {
  TFrmPesquisaVinculo pesquisa(contexto().db, this);
  if (pesquisa.exec() == QDialog::Accepted) {
    edVinGrupo->setText(pesquisa.vingrupo());
    edVinCodigo->setText(pesquisa.vincodigo());
  }
}

// An empty account clears the label without a query. Otherwise a failed lookup leaves the label
// empty and warns, naming the account and the reason.
void TFAnexo_IX::saiuDaConta() {
  const QString conta = edConta->text().trimmed();
  if (conta.isEmpty()) {
    lblRecur->clear();
    return;
  }
  QString motivo;
  const auto recur = recurDaConta(contexto().db, conta, &motivo);
  lblRecur->setText(recur.value_or(QString()));
  if (!recur)
    aviso(QStringLiteral("Não foi possível ler a conta bancária %1.\n").arg(conta) + motivo);
}

// FocusOut is acted on but not consumed; it still reaches the base filter, which passes anything
// other than Enter on to the frame.
bool TFAnexo_IX::eventFilter(QObject *obj, QEvent *ev) {
  if (obj == edConta && ev->type() == QEvent::FocusOut)
    saiuDaConta();
  return JanelaPagamentos::eventFilter(obj, ev);
}

// f is copied from the widgets before the wait window opens; capturing it by reference is enough
// because comEspera runs the lambda before it returns.
std::optional<RelatorioAnexo> TFAnexo_IX::monta(QString *erro) {
  if (!periodo())
    return std::nullopt;
  const FiltroAnexoIX f = filtro();
  return comEspera([&](QString *e) { return relatorioAnexoIX(contexto().db, f, e); }, erro);
}

// Only the zoom differs from the frame's preview options: this report opens fitted to the page
// width.
PreviewOptions TFAnexo_IX::opcoesPreview() const {
  PreviewOptions o = JanelaPagamentos::opcoesPreview();
  o.zoom = PreviewOptions::Zoom::PageWidth;
  return o;
}

// ------------------------------------------------------------------ payments annex

TFAnexo_Pagamentos::TFAnexo_Pagamentos(const ContextoAnexo &contexto, QWidget *parent)
    : JanelaPagamentos(contexto, QStringLiteral(" Relação de Pagamentos Realizados da Educação"), parent) {
  setObjectName(QStringLiteral("FAnexo_Pagamentos"));
  QWidget *e = entradas();
  chkFuncao12 = nomeado(new QCheckBox(QStringLiteral("FUNÇÃO 12 - EDUCAÇÃO"), e), "chkFuncao12");
  chkFuncao12->setChecked(true);
  chkFuncao12->setEnabled(false); // always applied
  chkFundeb = nomeado(new QCheckBox(QStringLiteral("SOMENTE FUNDEB"), e), "chkFundeb");

  // One column: entity, dates, expense types, then function checks, with a stretch at the bottom
  // pushing them up. Unlike annex IX, the extra-budget box comes before the budget one.
  auto *coluna = new QVBoxLayout(e);
  auto *gbEmpresa = nomeado(new QGroupBox(QStringLiteral("Selecione a Entidade (Opcional)"), e), "gbEmpresa");
  (new QVBoxLayout(gbEmpresa))->addWidget(cboEmpresa);
  coluna->addWidget(gbEmpresa);
  auto *datas = new QHBoxLayout;
  datas->addWidget(new QLabel(QStringLiteral("Data Inicial:"), e));
  datas->addWidget(edDataIni);
  datas->addWidget(new QLabel(QStringLiteral("Data Final:"), e));
  datas->addWidget(edDataFim);
  datas->addStretch();
  coluna->addLayout(datas);
  auto *gbTipo = nomeado(new QGroupBox(e), "gbTipo");
  auto *tipos = new QHBoxLayout(gbTipo);
  tipos->addWidget(chkExtra);
  tipos->addWidget(chkOrcamentaria);
  tipos->addStretch();
  coluna->addWidget(gbTipo);
  auto *gbFuncao = nomeado(new QGroupBox(e), "gbFuncao");
  auto *funcao = new QHBoxLayout(gbFuncao);
  funcao->addWidget(chkFuncao12);
  funcao->addWidget(chkFundeb);
  funcao->addStretch();
  coluna->addWidget(gbFuncao);
  coluna->addStretch();

  // Tab order starts at the entity combo, where focus is set, and ends at the Fundeb check; the
  // disabled function-12 box cannot take focus, so it has no place in it.
  setTabOrder(cboEmpresa, edDataIni);
  setTabOrder(edDataIni, edDataFim);
  setTabOrder(edDataFim, chkExtra);
  setTabOrder(chkExtra, chkOrcamentaria);
  setTabOrder(chkOrcamentaria, chkFundeb);
  cboEmpresa->setFocus();
}

FiltroAnexoPagamentos TFAnexo_Pagamentos::filtro() const {
  FiltroAnexoPagamentos f;
  f.inicio = dataInicial();
  f.fim = dataFinal();
  f.empresa = empresa();
  f.somenteFundeb = chkFundeb->isChecked();
  f.tipo = tipo();
  return f;
}

// Same order as annex IX: validate the period, copy the inputs into a filter, then run the query
// in the wait window.
std::optional<RelatorioAnexo> TFAnexo_Pagamentos::monta(QString *erro) {
  if (!periodo())
    return std::nullopt;
  const FiltroAnexoPagamentos f = filtro();
  return comEspera([&](QString *e) { return relatorioAnexoPagamentos(contexto().db, f, e); }, erro);
}

// ------------------------------------------------------------------ openers of the catalogue

void abreAnexoIX(const ContextoAnexo &contexto, QWidget *catalogo) {
  auto *w = new TFAnexo_IX(contexto, catalogo); // released when it closes
  // exec() runs the window modally over the catalogue and returns only once it has closed.
  w->exec();
}

void abreQuadroEducacao(const ContextoAnexo &contexto, QWidget *catalogo) {
  auto *w = new TFAnexo_Pagamentos(contexto, catalogo); // released when it closes
  w->exec();
}

} // namespace tcerj
