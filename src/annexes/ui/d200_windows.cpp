/*
 * Defines the catalogue openers for model 2, model 5, model 6 and table A, and the report windows
 * of the last three. Model 2 is built and shown directly from the catalogue. The other openers
 * create a TfrmRelatorioAnexo subclass and run it modally, and each window's monta() turns its
 * inputs plus the catalogue context into parameters for its report function. Models 5 and 6 share
 * the user registry value EMPRESA: model 6 writes the catalogue's entity there when it is first
 * shown, and model 5 reads it when a non-consolidated report is asked for.
 */
#include "annexes/ui/d200_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/host.h"
#include "platform/messages.h"
#include "relationships/ui/account_search_dialog.h"
#include "relationships/ui/entity_search_dialog.h"
#include "shell/configuration.h"

namespace tcerj {

namespace {

// Registry key under which EMPRESA is both read by model 5 and written by model 6.
const QString kChaveRegistro = QStringLiteral("Software\\KVOR8");

QToolButton *botaoPesquisa(QWidget *pai, const char *nome) {
  auto *b = new QToolButton(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setText(QStringLiteral("..."));
  b->setToolTip(QStringLiteral("Pesquisar"));
  return b;
}

// The preset entity of the program (registry value EMPRESA).
std::optional<int> entidadePredefinida() {
  bool ok = false;
  // A missing or non-numeric value gives nullopt; surrounding spaces are ignored.
  const int e = leRegistroUsuario(kChaveRegistro, QStringLiteral("EMPRESA")).trimmed().toInt(&ok);
  return ok ? std::optional<int>(e) : std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- model 2

// Printed at once from the catalogue: no window of its own.
void abreModelo2(const ContextoAnexo &contexto, QWidget *catalogo) {
  QString erroBanco;
  std::optional<RelatorioAnexo> r;
  // The database query runs while the wait window is up; exibe() then shows its own wait window
  // for layout.
  comJanelaDeEspera(catalogo, [&] { r = relatorioModelo2(contexto.db, QDate::currentDate(), &erroBanco); });
  if (!r) {
    aviso(erroBanco);
    return;
  }
  PreviewOptions o;
  o.caption = QStringLiteral("Demonstrativos dos Adiantamentos Concedidos");
  TfrmRelatorioAnexo::exibe(*r, o, catalogo);
}

// ---------------------------------------------------------------- model 5

TfrmModelo5::TfrmModelo5(const ContextoAnexo &contexto, QWidget *parent)
    : TfrmRelatorioAnexo(contexto, QStringLiteral("Relação de Restos a Pagar"),
                         QStringLiteral(" RELAÇÃO DE RESTOS A PAGAR"), parent) {
  setObjectName(QStringLiteral("TfrmModelo5"));
  auto *grp = new QGroupBox(QStringLiteral("..:: Processados ::.."), entradas());
  grp->setObjectName(QStringLiteral("grpProcessados"));
  rbSim = new QRadioButton(QStringLiteral("SIM"), grp);
  rbSim->setObjectName(QStringLiteral("rbSim"));
  rbNao = new QRadioButton(QStringLiteral("NÃO"), grp);
  rbNao->setObjectName(QStringLiteral("rbNao"));
  // Processed items are the default choice.
  rbSim->setChecked(true);
  auto *lg = new QHBoxLayout(grp);
  lg->addWidget(rbSim);
  lg->addWidget(rbNao);
  chConsolidado = new QCheckBox(QStringLiteral("Imprimir Consolidado"), entradas());
  chConsolidado->setObjectName(QStringLiteral("chConsolidado"));
  auto *l = new QVBoxLayout(entradas());
  l->addWidget(grp);
  l->addWidget(chConsolidado);
  l->addStretch();
  resize(380, 240);
}

std::optional<RelatorioAnexo> TfrmModelo5::monta(QString *erro) {
  ParametrosModelo5 p;
  p.processados = rbSim->isChecked();
  p.consolidado = chConsolidado->isChecked();
  p.hoje = QDate::currentDate();
  // The consolidated report needs no entity; otherwise the preset entity is required.
  if (!p.consolidado) {
    const std::optional<int> e = entidadePredefinida();
    if (!e) {
      informacao(QStringLiteral("Não há entidade predefinida no programa.\n\n"
                                "Marque \"Imprimir Consolidado\" ou escolha a entidade na Conciliação Bancária."));
      chConsolidado->setFocus();
      // Returning with erro left empty tells imprime() the user has already been informed.
      return std::nullopt;
    }
    p.empresa = *e;
  }
  return relatorioModelo5(contexto().db, p, erro);
}

void abreModelo5(const ContextoAnexo &contexto, QWidget *catalogo) {
  auto *w = new TfrmModelo5(contexto, catalogo);
  w->REFERENCIA = contexto.MesRef;
  // The window deletes itself on close, so w is not deleted here.
  w->exec();
}

// ---------------------------------------------------------------- model 6

TfrmModelo6::TfrmModelo6(const ContextoAnexo &contexto, QWidget *parent)
    : TfrmRelatorioAnexo(contexto, QStringLiteral("TCE - RJ"), QStringLiteral(" Conciliação Bancária"), parent) {
  setObjectName(QStringLiteral("TfrmModelo6"));
  auto *lblConta = new QLabel(QStringLiteral("Selecione a Conta:"), entradas());
  edConta = new QLineEdit(entradas());
  edConta->setObjectName(QStringLiteral("edConta"));
  // Account codes are limited to 12 characters.
  edConta->setMaxLength(12);
  btnPesquisaConta = botaoPesquisa(entradas(), "btnPesquisaConta");
  // A typed account is not the one the search gave: its entity is unknown.
  connect(edConta, &QLineEdit::textEdited, this, [this] { m_empresaConta.reset(); });
  connect(btnPesquisaConta, &QToolButton::clicked, this, &TfrmModelo6::pesquisaConta);

  chTodas = new QCheckBox(QStringLiteral("Imprimir Todas as Contas por Entidade"), entradas());
  chTodas->setObjectName(QStringLiteral("chTodas"));
  grpEntidade = new QGroupBox(QStringLiteral(" Entidade Contábil: "), entradas());
  grpEntidade->setObjectName(QStringLiteral("grpEntidade"));
  edEmpresa = new QLineEdit(grpEntidade);
  edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
  edEmpresa->setMaximumWidth(80);
  btnPesquisaEmpresa = botaoPesquisa(grpEntidade, "btnPesquisaEmpresa");
  lblEmpresa = new QLabel(grpEntidade);
  lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
  auto *le = new QHBoxLayout(grpEntidade);
  le->addWidget(edEmpresa);
  le->addWidget(btnPesquisaEmpresa);
  le->addWidget(lblEmpresa, 1);
  grpEntidade->setVisible(false);
  // The entity group is shown only while "all accounts" is ticked.
  connect(chTodas, &QCheckBox::toggled, grpEntidade, &QWidget::setVisible);
  connect(btnPesquisaEmpresa, &QToolButton::clicked, this, &TfrmModelo6::pesquisaEntidade);
  // A hand-edited entity code no longer matches the name shown, so the name is cleared.
  connect(edEmpresa, &QLineEdit::textEdited, lblEmpresa, &QLabel::clear);

  auto *g = new QGridLayout(entradas());
  g->addWidget(lblConta, 0, 0);
  g->addWidget(edConta, 0, 1);
  g->addWidget(btnPesquisaConta, 0, 2);
  g->addWidget(chTodas, 1, 0, 1, 3);
  g->addWidget(grpEntidade, 2, 0, 1, 3);
  g->setRowStretch(3, 1);
  resize(460, 280);
}

void TfrmModelo6::showEvent(QShowEvent *ev) {
  TfrmRelatorioAnexo::showEvent(ev);
  // Writes the registry only on the first show, and never for entity 0.
  if (m_mostrada)
    return;
  m_mostrada = true;
  // The entity chosen in the catalogue becomes the program's preset entity.
  if (contexto().CODEMP != 0)
    gravaRegistroUsuario(kChaveRegistro, QStringLiteral("EMPRESA"), QString::number(contexto().CODEMP));
}

void TfrmModelo6::escolheConta(const QString &conta, int empresa) {
  edConta->setText(conta);
  m_empresaConta = empresa;
}

void TfrmModelo6::pesquisaConta() {
  TFrmpesqconta pesquisa(contexto().db, this);
  if (pesquisa.exec() != QDialog::Accepted)
    return;
  bool ok = false;
  // An entity that does not parse as a number clears m_empresaConta, so monta() refuses the
  // account.
  const int empresa = pesquisa.empresa().trimmed().toInt(&ok);
  edConta->setText(pesquisa.conta());
  if (ok)
    m_empresaConta = empresa;
  else
    m_empresaConta.reset();
}

void TfrmModelo6::pesquisaEntidade() {
  TFrmPesquisaEmpresa pesquisa(contexto().db, this);
  if (pesquisa.exec() != QDialog::Accepted)
    return;
  edEmpresa->setText(pesquisa.empresa());
  lblEmpresa->setText(pesquisa.nome());
}

std::optional<RelatorioAnexo> TfrmModelo6::montaConta(const QString &conta, int empresa, QString *erro) {
  ParametrosModelo6 p;
  p.conta = conta;
  p.empresa = empresa;
  p.periodo = contexto().periodo;
  // A non-empty REFERENCIA takes precedence over the catalogue month. abreModelo6 sets it to that
  // same month.
  p.referencia = REFERENCIA.isEmpty() ? contexto().MesRef : REFERENCIA;
  p.hoje = QDate::currentDate();
  // Signatures are looked up for the account's own entity.
  p.assinaturas = assinaturasModelo6(contexto().db, iniDoPrograma(), empresa);
  return relatorioModelo6(contexto().db, p, erro);
}

std::optional<RelatorioAnexo> TfrmModelo6::monta(QString *erro) {
  // Without an entity from the search, a typed or searched account cannot be printed.
  if (!m_empresaConta) {
    informacao(QStringLiteral("Empresa Não Localizada!"));
    edConta->setFocus();
    return std::nullopt;
  }
  return montaConta(edConta->text().trimmed(), *m_empresaConta, erro);
}

bool TfrmModelo6::imprime() {
  if (!chTodas->isChecked())
    return TfrmRelatorioAnexo::imprime();
  // The pattern accepts digits only, so signs, inner spaces and an empty field are refused. A
  // digit string too large for int fails toInt and is refused as well.
  static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
  const QString texto = edEmpresa->text().trimmed();
  bool ok = digitos.match(texto).hasMatch();
  const int empresa = ok ? texto.toInt(&ok) : 0;
  if (!ok) {
    informacao(QStringLiteral("Selecione uma Empresa Antes de Continuar!"));
    edEmpresa->setFocus();
    return false;
  }
  QString erroBanco;
  const std::optional<QStringList> contas = contasDaEntidade(contexto().db, empresa, &erroBanco);
  // nullopt means the query failed; an empty list means the entity has no accounts.
  if (!contas) {
    aviso(erroBanco);
    return false;
  }
  if (contas->isEmpty()) {
    informacao(QStringLiteral("Nenhuma Conta Encontrada para Essa Entidade!"));
    return false;
  }
  for (const QString &conta : *contas) {
    // Each account is written to the field in turn, so the user sees which one is being printed.
    edConta->setText(conta);
    const std::optional<RelatorioAnexo> r = montaConta(conta, empresa, &erroBanco);
    if (!r) {
      aviso(erroBanco);
      return false;
    }
    // The loop stops at the first account that cannot be built or laid out, and the remaining
    // accounts are skipped.
    if (!exibe(*r, opcoesPreview(), this))
      return false;
  }
  informacao(QStringLiteral("FIM !"));
  // After a complete run the account and its entity are cleared, so a plain OK needs a new search.
  edConta->clear();
  m_empresaConta.reset();
  return true;
}

void abreModelo6(const ContextoAnexo &contexto, QWidget *catalogo) {
  TfrmModelo6 *w = nullptr;
  // Only the window's construction runs under the wait window; exec() runs after it has closed.
  comJanelaDeEspera(catalogo, [&] { w = new TfrmModelo6(contexto, catalogo); });
  w->REFERENCIA = contexto.MesRef;
  w->exec();
}

// ---------------------------------------------------------------- table A

TfrmQuadroA::TfrmQuadroA(const ContextoAnexo &contexto, QWidget *parent)
    : TfrmRelatorioAnexo(contexto, QStringLiteral("TCE - RJ"), QStringLiteral(" QUADRO A - CONSOLIDADO"), parent) {
  setObjectName(QStringLiteral("TfrmQuadroA"));
  auto *grpPeriodo = new QGroupBox(QStringLiteral(" Por Período "), entradas());
  grpPeriodo->setObjectName(QStringLiteral("grpPeriodo"));
  const auto data = [&](const char *nome) {
    auto *e = new CaixaData(grpPeriodo);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(110);
    return e;
  };
  edDataIni = data("edDataIni");
  edDataFim = data("edDataFim");
  auto *lp = new QHBoxLayout(grpPeriodo);
  lp->addWidget(edDataIni);
  lp->addWidget(new QLabel(QStringLiteral("até"), grpPeriodo));
  lp->addWidget(edDataFim);
  lp->addStretch();

  auto *grpMes = new QGroupBox(QStringLiteral(" Por Referência "), entradas());
  grpMes->setObjectName(QStringLiteral("grpReferencia"));
  cboMes = new QComboBox(grpMes);
  cboMes->setObjectName(QStringLiteral("cboMes"));
  cboMes->addItems(mesesDeReferencia());
  // Starts on the month chosen in the catalogue.
  cboMes->setCurrentIndex(contexto.indiceMes);
  (new QHBoxLayout(grpMes))->addWidget(cboMes);

  auto *l = new QVBoxLayout(entradas());
  l->addWidget(grpPeriodo);
  l->addWidget(grpMes);
  l->addStretch();
  resize(420, 280);
}

std::optional<RelatorioAnexo> TfrmQuadroA::monta(QString *erro) {
  const auto preenchida = [](const CaixaData *e) { return e->estado() != CaixaData::Estado::Vazia; };
  ParametrosQuadroA p;
  p.empresa = contexto().CODEMP;
  p.ano = contexto().AnoATUAL;
  // The explicit period is used only when both dates have something typed. If just one is filled,
  // the month below is used instead.
  if (preenchida(edDataIni) && preenchida(edDataFim)) {
    p.inicio = edDataIni->data();
    p.fim = edDataFim->data();
    // A filled but unparseable date is reported by name, and focus moves to it.
    for (CaixaData *e : {edDataIni, edDataFim})
      if (!e->data().isValid()) {
        informacao(mensagemDataInvalida(e == edDataIni ? QStringLiteral("Data Inicial") : QStringLiteral("Data Final"),
                                        e->text()));
        e->setFocus();
        return std::nullopt;
      }
    if (p.fim < p.inicio) {
      informacao(QStringLiteral("A data final do período é anterior à inicial."));
      edDataFim->setFocus();
      return std::nullopt;
    }
  } else {
    // No selected month, or a year that gives no period, both end in the same request for a month
    // or a period.
    const std::optional<PeriodoMes> mes = cboMes->currentIndex() < 0
                                              ? std::nullopt
                                              : periodoDoMes(cboMes->currentIndex() + 1, p.ano.toInt());
    if (!mes) {
      informacao(QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"));
      cboMes->setFocus();
      return std::nullopt;
    }
    // The month's own bounds become the report's start and end dates.
    p.inicio = mes->inicio();
    p.fim = mes->fim();
  }
  return relatorioQuadroA(contexto().db, p, erro);
}

void abreQuadroA(const ContextoAnexo &contexto, QWidget *catalogo) {
  auto *w = new TfrmQuadroA(contexto, catalogo);
  // Unlike models 5 and 6, REFERENCIA is left empty here.
  w->exec();
}

} // namespace tcerj
