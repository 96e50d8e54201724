/*
 * Builds the Model 21 dialog: a choice of material type, seven editable money boxes, three
 * computed ones and a save button. Choosing a type calls calculaModelo21 for the context's entity,
 * year and month, stores the result in registro_, shows it and writes it with gravaModelo21
 * straight away. Typing in an input box sets alterado_ and refreshes the totals through
 * registroDosQuadros, which lays the box values over registro_ and calls recalcula. Saving and
 * printing both need tipo_ to have left Nenhum. The GuardaEdicoes guard reads alterado_ and tipo_
 * when the window is left.
 */
#include "annexes/ui/model21_window.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "annexes/annex_catalogue.h"
#include "data/ui/unsaved_edits_guard.h"
#include "platform/messages.h"
#include "shell/configuration.h"

namespace tcerj {

namespace {

// Makes one money box with the Brazilian Portuguese locale, so figures are grouped with dots and
// use a comma for decimals. It has two decimals, no arrows and is right-aligned; editavel false
// makes it read-only.
QDoubleSpinBox *quadro(QWidget *pai, const QString &nome, bool editavel) {
  auto *e = new QDoubleSpinBox(pai);
  e->setObjectName(nome);
  e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  e->setDecimals(2);
  // These bounds allow twelve integer digits plus two decimals, either sign.
  e->setRange(-999999999999.99, 999999999999.99);
  e->setGroupSeparatorShown(true);
  e->setAlignment(Qt::AlignRight);
  e->setButtonSymbols(QAbstractSpinBox::NoButtons);
  e->setReadOnly(!editavel);
  if (!editavel) {
    // Computed: drawn as a label would be, and passed over by Tab.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    e->setFocusPolicy(Qt::NoFocus);
  }
  e->setMinimumWidth(160);
  return e;
}

Decimal valor(const QDoubleSpinBox *e) {
  // The box holds two decimals; its text is the amount as typed.
  return Decimal::fromText(QString::number(e->value(), 'f', 2)).value_or(Decimal());
}

void poe(QDoubleSpinBox *e, const Decimal &d) {
  // Signals are blocked so that filling a box from code does not fire valueChanged. Otherwise
  // mostraRegistro would set alterado_ and mark freshly computed figures as unsaved.
  const QSignalBlocker b(e);
  e->setValue(d.toDouble());
}

const QString kFalhaGravacao = QStringLiteral("Ocorreu um erro na gravação. Tente Novamente!");
const QString kValoresNaoSalvos = QStringLiteral("Os valores alterados ainda não foram salvos.");

} // namespace

// This is built from kValoresNaoSalvos, which is defined earlier in the same translation unit, so
// it is already initialised when this runs.
const QString TfrmModelo21::kPerguntaImprimir =
    kValoresNaoSalvos + QStringLiteral("\n\nDeseja salvá-los antes de imprimir?");

TfrmModelo21::TfrmModelo21(const ContextoAnexo &contexto, QWidget *parent)
    : TfrmRelatorioAnexo(contexto, QStringLiteral("TCE - RJ"),
                         QStringLiteral("BENS EM ALMOXARIFADO - Demonst. Mensal das Operações  (Modelo 21)"), parent,
                         QStringLiteral("&Imprimir")) {
  setObjectName(QStringLiteral("TfrmModelo21"));
  auto *l = new QVBoxLayout(entradas());

  auto *gTipo = new QGroupBox(QStringLiteral("Tipo:"), entradas());
  gTipo->setObjectName(QStringLiteral("rgTipo"));
  auto *lt = new QHBoxLayout(gTipo);
  rbConsumo = new QRadioButton(QStringLiteral("Material de Consumo"), gTipo);
  rbConsumo->setObjectName(QStringLiteral("rbConsumo"));
  rbPermanente = new QRadioButton(QStringLiteral("Material Permanente"), gTipo);
  rbPermanente->setObjectName(QStringLiteral("rbPermanente"));
  rbAmbos = new QRadioButton(QStringLiteral("Ambos (Consumo e Permanente)"), gTipo);
  rbAmbos->setObjectName(QStringLiteral("rbAmbos"));
  // The group is kept as a member so escolheTipo can put the checked button back after a failure.
  // The button ids are the TipoMaterial values.
  tipos_ = new QButtonGroup(this);
  auto *tipos = tipos_;
  tipos->addButton(rbConsumo, int(TipoMaterial::Consumo));
  tipos->addButton(rbPermanente, int(TipoMaterial::Permanente));
  tipos->addButton(rbAmbos, int(TipoMaterial::Ambos));
  lt->addWidget(rbConsumo);
  lt->addWidget(rbPermanente);
  lt->addWidget(rbAmbos);
  // idClicked only fires for user clicks; the id is cast straight back to the material type.
  connect(tipos, &QButtonGroup::idClicked, this, [this](int id) { escolheTipo(TipoMaterial(id)); });
  l->addWidget(gTipo);

  auto *gQuadros = new QGroupBox(entradas());
  auto *f = new QFormLayout(gQuadros);
  edSaldoAnterior = quadro(gQuadros, QStringLiteral("edSaldoAnterior"), true);
  edCompras = quadro(gQuadros, QStringLiteral("edCompras"), true);
  edDoacoes = quadro(gQuadros, QStringLiteral("edDoacoes"), true);
  edTransferencias = quadro(gQuadros, QStringLiteral("edTransferencias"), true);
  edDevolucoes = quadro(gQuadros, QStringLiteral("edDevolucoes"), true);
  edSaldoEntradas = quadro(gQuadros, QStringLiteral("edSaldoEntradas"), false);
  edRequisicoes = quadro(gQuadros, QStringLiteral("edRequisicoes"), true);
  edBaixas = quadro(gQuadros, QStringLiteral("edBaixas"), true);
  edSaldoSaidas = quadro(gQuadros, QStringLiteral("edSaldoSaidas"), false);
  edValoresEstoque = quadro(gQuadros, QStringLiteral("edValoresEstoque"), false);
  f->addRow(QStringLiteral("Saldo do Mês Anterior"), edSaldoAnterior);
  f->addRow(QStringLiteral("Compras"), edCompras);
  f->addRow(QStringLiteral("Doações"), edDoacoes);
  f->addRow(QStringLiteral("Transferências"), edTransferencias);
  f->addRow(QStringLiteral("Devoluções"), edDevolucoes);
  f->addRow(QStringLiteral("Saldo das Entradas"), edSaldoEntradas);
  f->addRow(QStringLiteral("Requisições para Uso"), edRequisicoes);
  f->addRow(QStringLiteral("Baixas"), edBaixas);
  f->addRow(QStringLiteral("Saldo das Saídas"), edSaldoSaidas);
  f->addRow(QStringLiteral("VALORES EM ESTOQUE"), edValoresEstoque);
  // Only the seven input boxes are connected. The three computed boxes are filled through poe with
  // signals blocked, so they never reach this slot.
  for (QDoubleSpinBox *e : {edSaldoAnterior, edCompras, edDoacoes, edTransferencias, edDevolucoes, edRequisicoes,
                            edBaixas})
    connect(e, &QDoubleSpinBox::valueChanged, this, [this] {
      // This is set even before a type is chosen. The guard, salva and monta ignore it until tipo_
      // leaves Nenhum, and a successful escolheTipo clears it.
      alterado_ = true;
      recalculaQuadros();
    });
  l->addWidget(gQuadros);

  btnSalvar = new QPushButton(QStringLiteral("Salvar"), entradas());
  btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
  btnSalvar->setAutoDefault(false);
  // The button is enabled once a type's figures are computed, and it stays enabled even if writing
  // the file then fails.
  btnSalvar->setEnabled(false);
  connect(btnSalvar, &QPushButton::clicked, this, [this] { salva(); });
  auto *linha = new QHBoxLayout;
  linha->addStretch();
  linha->addWidget(btnSalvar);
  l->addLayout(linha);

  // "&Voltar", Esc and the title bar's close with figures typed and not saved.
  new GuardaEdicoes(this, {[this] { return alterado_ && tipo_ != TipoMaterial::Nenhum; }, {},
                           kValoresNaoSalvos + QStringLiteral("\n\nDescartar o que foi digitado?")});
}

// escolheTipo and salva both write to this folder.
QString TfrmModelo21::pastaDados() const { return pastaHost(QStringLiteral("D")); }

bool TfrmModelo21::escolheTipo(TipoMaterial tipo) {
  const PeriodoMes &p = contexto().periodo;
  QString falha;
  const std::optional<RegistroModelo21> r =
      calculaModelo21(contexto().db, {contexto().CODEMP, p.ano, p.mes}, tipo, &falha);
  // On a database failure tipo_, registro_ and the boxes are left as they were.
  if (!r) {
    erro(falha);
    // The list goes back to the type whose figures the boxes show.
    tipos_->setExclusive(false);
    for (QAbstractButton *b : tipos_->buttons())
      b->setChecked(tipos_->id(b) == int(tipo_));
    tipos_->setExclusive(true);
    return false;
  }
  // The state and boxes are updated before the write, so the new figures stay on screen even when
  // writing fails.
  tipo_ = tipo;
  registro_ = *r;
  btnSalvar->setEnabled(true);
  mostraRegistro();
  if (!gravaModelo21(pastaDados(), registro_, &falha)) {
    // The figures on screen are not in the file: closing asks about them.
    alterado_ = true;
    erro(kFalhaGravacao + QStringLiteral("\n\n") + falha);
    return false;
  }
  alterado_ = false;
  return true;
}

void TfrmModelo21::mostraRegistro() {
  poe(edSaldoAnterior, registro_.saldoAnterior);
  poe(edCompras, registro_.compras);
  poe(edDoacoes, registro_.doacoes);
  poe(edTransferencias, registro_.transferencias);
  poe(edDevolucoes, registro_.devolucoes);
  poe(edRequisicoes, registro_.requisicaoUso);
  poe(edBaixas, registro_.baixas);
  recalculaQuadros();
}

// Starting from registro_ carries over the fields that have no box, such as valorExtenso. The
// seven inputs are then taken from the boxes, and recalcula produces somaEntradas, somaSaidas and
// valoresEstoque.
RegistroModelo21 TfrmModelo21::registroDosQuadros() const {
  RegistroModelo21 r = registro_;
  r.saldoAnterior = valor(edSaldoAnterior);
  r.compras = valor(edCompras);
  r.doacoes = valor(edDoacoes);
  r.transferencias = valor(edTransferencias);
  r.devolucoes = valor(edDevolucoes);
  r.requisicaoUso = valor(edRequisicoes);
  r.baixas = valor(edBaixas);
  r.recalcula();
  return r;
}

void TfrmModelo21::recalculaQuadros() {
  // Before a type is chosen there is no record to total, so typing in the boxes leaves the
  // computed boxes as they are.
  if (tipo_ == TipoMaterial::Nenhum)
    return;
  const RegistroModelo21 r = registroDosQuadros();
  poe(edSaldoEntradas, r.somaEntradas);
  poe(edSaldoSaidas, r.somaSaidas);
  poe(edValoresEstoque, r.valoresEstoque);
}

bool TfrmModelo21::salva() {
  if (tipo_ == TipoMaterial::Nenhum)
    return false;
  RegistroModelo21 r = registroDosQuadros();
  // The declaration depends on the stock value, so it is rebuilt from the edited figures and the
  // period's last day before writing.
  r.valorExtenso = declaracaoModelo21(tipo_, contexto().periodo.fim(), r.valoresEstoque);
  QString falha;
  if (!gravaModelo21(pastaDados(), r, &falha)) {
    erro(kFalhaGravacao + QStringLiteral("\n\n") + falha);
    return false;
  }
  // registro_ and alterado_ change only after a successful write, so a failed save leaves the last
  // written record in place and the figures still marked unsaved.
  registro_ = r;
  alterado_ = false;
  informacao(QStringLiteral("Arquivo Gravado com Sucesso!"));
  return true;
}

std::optional<RelatorioAnexo> TfrmModelo21::monta(QString *erro) {
  if (tipo_ == TipoMaterial::Nenhum) {
    informacao(QStringLiteral("Escolha um Tipo antes de Prosseguir!"));
    rbConsumo->setFocus();
    return std::nullopt;
  }
  // What is printed is what the boxes show: typed figures are saved first
  // when the clerk says so, otherwise printed as they are.
  RegistroModelo21 impresso = registro_;
  if (alterado_) {
    // "Sim" saves and then prints the saved record; "Não" prints from the boxes.
    if (pergunta(kPerguntaImprimir)) {
      if (!salva())
        return std::nullopt; // the failure was shown; the figures stay on screen
      impresso = registro_;
    } else {
      // Nothing is saved here, so registro_ and alterado_ stay as they are and leaving the window
      // still asks about the typed figures.
      impresso = registroDosQuadros();
      impresso.valorExtenso = declaracaoModelo21(tipo_, contexto().periodo.fim(), impresso.valoresEstoque);
    }
  }
  QSqlDatabase db = contexto().db;
  const int empresa = contexto().CODEMP;
  QString falha;
  const std::optional<DadosEntidade> entidade = dadosDaEntidade(db, empresa, &falha);
  if (!entidade) {
    // The caller may pass a null erro; in that case the failure text is simply dropped.
    if (erro)
      *erro = falha;
    return std::nullopt;
  }
  CabecalhoModelo21 c;
  c.entidade = {entidade->nome, entidade->endereco, entidade->cnpj, entidade->cidade};
  c.ano = contexto().AnoATUAL;
  c.assinaturas = assinaturasModelo21(db, empresa);
  // The report is given the printed record, the chosen type and the period's last day, matching
  // the values used to build the declaration.
  RelatorioModelo r = relatorioModelo21(db, impresso, tipo_, contexto().periodo.fim(), c);
  if (!r.ok()) {
    if (erro)
      *erro = r.erro;
    return std::nullopt;
  }
  return RelatorioAnexo{std::move(r.definicao), nullptr};
}

void abreModelo21(const ContextoAnexo &contexto, QWidget *catalogo) {
  TfrmModelo21 *w = nullptr;
  // w is used right after this call, so the lambda must have run before comJanelaDeEspera returns.
  // The window is then shown modally.
  comJanelaDeEspera(catalogo, [&] { w = new TfrmModelo21(contexto, catalogo); });
  w->exec();
}

} // namespace tcerj
