/*
 * Collects the inputs of a run, runs GenerationRun synchronously in gerar, and acts as its
 * observer. The observer calls update the status list and the two bars and call processEvents, so
 * "Cancelar" and a close can arrive mid-run; they set m_parar, which registrosEscritos and
 * podeContinuar hand back to the run. The log's callback feeds each entry to the error panel,
 * which opens on the first entry at a splitter share read from the parameter file. preparaExecucao
 * resets the display only when the first file starts, that is, once the run's checks have passed.
 */
#include "generation/ui/generation_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTimer>
#include <QToolTip>
#include <limits>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/ui/date_editor.h"
#include "formatting/field_rules.h"
#include "formatting/general_functions.h"
#include "generation/ui/error_panel.h"
#include "generation/ui/error_report_print.h"
#include "generation/ui/import_sequence_window.h"
#include "generation/ui/status_list.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "data/mem_table.h"
#include "data/ui/connection_failures.h"
#include "platform/messages.h"
#include "data/ui/data_grid.h"
#include "relationships/ui/entity_search_dialog.h"
#include "relationships/ui/lookup_parts.h"
#include "shell/configuration.h"
#include "shell/data_module.h"

namespace tcerj {

namespace {

// The status list's share of the splitter when PNLERRO is absent or "99".
constexpr int kPercentualPadrao = 70;

// A drop-down list takes a text only when it is one of its items; any other
// text leaves it empty.
void selecionaTexto(QComboBox *c, const QString &texto) { c->setCurrentIndex(c->findText(texto)); }

} // namespace

// criaControles must run before escondePainelErro, which uses pnlErro and splStatus.
TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Tdm &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_passos(registroDeLayouts()) {
  setObjectName(QStringLiteral("frmGeraArquivoTXT"));
  setWindowTitle(QStringLiteral("Geração dos Arquivos SIGFIS"));
  criaControles();
  m_log.setAoRegistrar([this](const EntradaErro &e) { acrescentaErro(e); });
  escondePainelErro();
}

// The callback is cleared first, so nothing the log does while the members are torn down reaches
// acrescentaErro.
TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() { m_log.setAoRegistrar({}); }

// Steps are numbered from 1 in list order, and each holds its own shared copy of its layout; an
// empty list leaves no steps.
void TfrmGeraArquivoTXT::setLayouts(const QList<Layout> &layouts) {
  m_passos.clear();
  for (const Layout &l : layouts)
    m_passos << EntradaRegistro{int(m_passos.size()) + 1, l.titulo, l.arquivo, l.numero,
                                std::make_shared<const Layout>(l)};
}

QIcon TfrmGeraArquivoTXT::imagemStatus(const QString &codigo) { return ListaStatus::imagemStatus(codigo); }

QWidget *TfrmGeraArquivoTXT::criaPainelErro() {
  pnlErro = new PainelErros(m_log, this);
  return pnlErro;
}

EntradasGeracao TfrmGeraArquivoTXT::entradas() const {
  EntradasGeracao e;
  // With no month chosen the index is -1, so mes is 0; the third item gives 3.
  e.mes = cboMes->currentIndex() + 1; // the list holds the months in order; none chosen is 0
  e.nome = edNome->text();
  e.cpf = edCPF->text();
  e.inicioMandato = dataDigitada(evDtInicio->text());
  e.ato = cbAto->currentText();
  e.caminho = edCaminho->text();
  e.empresa = codigoEmpresa(edEmpresa->text());
  e.nomeEmpresa = lblNome->text();
  e.unidade = edUnidade->text();
  e.ignorarContas = chContas->isChecked();
  return e;
}

// The saved inputs are read only on the first show, so later shows keep whatever was typed.
void TfrmGeraArquivoTXT::showEvent(QShowEvent *ev) {
  QWidget::showEvent(ev);
  if (m_parametrosLidos)
    return;
  m_parametrosLidos = true;
  carregaParametros();
}

void TfrmGeraArquivoTXT::carregaParametros() {
  // MEXER comes from the installation record, and connection failures from reading it are reported
  // at once.
  m_mexer = m_dm.qrCliente().value(QStringLiteral("MEXER")).toInt();
  mostraFalhasDaConexao(m_dm);
  pTitulo->setText(QStringLiteral("S I G F I S  -  ") + QString::number(m_mexer));

  const EntradasGeracao p = GenerationRun::leParametros();
  // A blank saved name keeps the current text, but every other field is overwritten, even with an
  // empty value.
  if (!p.nome.isEmpty())
    edNome->setText(p.nome);
  edCPF->setText(p.cpf);
  evDtInicio->setText(p.inicioMandato ? p.inicioMandato->toString(QStringLiteral("dd/MM/yyyy")) : QString());
  selecionaTexto(cbAto, p.ato);
  edCaminho->setText(p.caminho);
  edUnidade->setText(p.unidade);
  const QString empresa = p.empresa ? QString::number(*p.empresa) : QString();
  edEmpresa->setText(empresa);
  lblNome->setText(p.nomeEmpresa);
  lblNome->setToolTip(p.nomeEmpresa);
  // Marking the loaded code as already looked up keeps a later focus-out from querying it again.
  m_empresaConsultada = empresa;
  // A saved month of 0 gives index -1, which leaves no month chosen.
  cboMes->setCurrentIndex(p.mes - 1);
  escondePainelErro();
}

bool TfrmGeraArquivoTXT::eventFilter(QObject *obj, QEvent *ev) {
  if (ehEnter(ev)) {
    static const char *const ordem[] = {"edNome", "edCPF", "evDtInicio", "cbAto", "edCaminho", "edEmpresa", "edUnidade"};
    // Enter moves focus to the next name in the list, e.g. from edCPF to evDtInicio. The loop
    // never matches the last name, so Enter in edUnidade gets the default handling. A matched
    // Enter is consumed even when the next widget is not found.
    for (int i = 0; i + 1 < int(std::size(ordem)); ++i)
      if (obj->objectName() == QLatin1String(ordem[i])) {
        if (auto *proximo = findChild<QWidget *>(QString::fromLatin1(ordem[i + 1])))
          proximo->setFocus(Qt::TabFocusReason);
        return true;
      }
  }
  return QWidget::eventFilter(obj, ev);
}

QString TfrmGeraArquivoTXT::escolhePasta(const QString &inicial) {
  return QFileDialog::getExistingDirectory(this, QStringLiteral("Salvar Arquivos em"), inicial);
}

void TfrmGeraArquivoTXT::escolheCaminho() {
  const QString atual = edCaminho->text().trimmed();
  // An empty field opens the dialog with no starting folder.
  QString pasta = escolhePasta(atual.isEmpty() ? QString() : caminhoHost(atual));
  if (pasta.isEmpty())
    return;
  pasta = QDir::toNativeSeparators(pasta);
  // A chosen "C:/Dados" becomes "C:\Dados\" on Windows.
  if (!pasta.endsWith(QDir::separator()))
    pasta += QDir::separator();
  edCaminho->setText(pasta);
}

void TfrmGeraArquivoTXT::escolheEntidade() {
  TFrmPesquisaEmpresa pesquisa(m_dm.conexao(), this);
  if (pesquisa.exec() == QDialog::Accepted) {
    edEmpresa->setText(pesquisa.empresa());
    // The field gets the code as returned, but the trimmed code is stored, matching the trimmed
    // text that consultaEntidade compares, so leaving the field causes no second lookup.
    m_empresaConsultada = pesquisa.empresa().trimmed();
    lblNome->setText(pesquisa.nome());
    lblNome->setToolTip(pesquisa.nome());
    if (!pesquisa.codaudesp().trimmed().isEmpty())
      edUnidade->setText(pesquisa.codaudesp());
    else
      aviso(kAvisoUnidadeGestora);
  }
  edEmpresa->setFocus();
}

void TfrmGeraArquivoTXT::consultaEntidade() {
  const QString texto = edEmpresa->text().trimmed();
  // Runs only when the code differs from the last one looked up, so leaving the field again
  // repeats neither a query nor a message.
  if (texto == m_empresaConsultada)
    return;
  // The code is recorded before the lookup, so a bad code is reported only once until it changes.
  m_empresaConsultada = texto;
  auto semNome = [this](const QString &mensagem) {
    lblNome->clear();
    lblNome->setToolTip({});
    if (!mensagem.isEmpty())
      informacao(mensagem);
  };
  if (texto.isEmpty()) {
    semNome({});
    return;
  }
  bool numero = false;
  // Text that is not a whole number, e.g. "12a", is rejected without any query.
  const int codigo = texto.toInt(&numero);
  if (!numero) {
    semNome(QStringLiteral("O Código da Entidade Contábil Deve Ser um Número!\n"
                           "Digite o código ou escolha a entidade no botão ao lado."));
    return;
  }
  const QSqlRecord empresa = m_dm.cdsEmpresa(codigo);
  mostraFalhasDaConexao(m_dm);
  if (empresa.isEmpty()) {
    semNome(QStringLiteral("A Entidade Contábil %1 Não Existe no Cadastro de Entidades!\n"
                           "Digite outro código ou escolha a entidade no botão ao lado.")
                .arg(codigo));
    return;
  }
  // As when the entity is chosen in the search.
  const QString nome = empresa.value(QStringLiteral("NOME")).toString().trimmed();
  lblNome->setText(nome);
  lblNome->setToolTip(nome);
  // A null CODAUDESP counts as empty: the unit field is left as it is and the warning is shown.
  const QString unidade = empresa.isNull(QStringLiteral("CODAUDESP"))
                              ? QString()
                              : empresa.value(QStringLiteral("CODAUDESP")).toString().trimmed();
  if (!unidade.isEmpty())
    edUnidade->setText(unidade);
  else
    aviso(kAvisoUnidadeGestora);
}

void TfrmGeraArquivoTXT::focaControle(ControleEntrada c) {
  QWidget *w = nullptr;
  switch (c) {
  case ControleEntrada::Mes: w = cboMes; break;
  case ControleEntrada::Nome: w = edNome; break;
  case ControleEntrada::Cpf: w = edCPF; break;
  case ControleEntrada::DataInicio: w = evDtInicio; break;
  case ControleEntrada::Caminho: w = edCaminho; break;
  case ControleEntrada::Empresa: w = edEmpresa; break;
  case ControleEntrada::Unidade: w = edUnidade; break;
  // These values move the focus nowhere.
  case ControleEntrada::Tabelas:
  case ControleEntrada::Nenhum: break;
  }
  if (w)
    w->setFocus(Qt::OtherFocusReason);
}

void TfrmGeraArquivoTXT::gerar() {
  // A click let through while a run is going on starts nothing.
  if (m_executando)
    return;
  const EntradasGeracao e = entradas();
  // A date left blank has no value and passes; only a typed but invalid date stops the run here.
  if (e.inicioMandato && !e.inicioMandato->isValid()) {
    informacao(mensagemDataInvalida(QStringLiteral("Data de Início do Mandato"), evDtInicio->text()));
    evDtInicio->setFocus(Qt::OtherFocusReason);
    return;
  }

  // m_preparada is false so that the first arquivoIniciado resets the display. A run refused by
  // its checks therefore leaves the last run's rows and errors on screen.
  m_preparada = false;
  m_parar = false;
  m_falha.clear();
  emExecucao(true);
  Q_EMIT geracaoIniciada();

  GenerationRun run(m_dm.conexao(), m_log, *this);
  // This blocks until the run ends; events pass only inside the observer calls.
  const FimGeracao fim = run.executa(e, m_mexer, m_passos);
  m_resultado = fim.resultado;
  emExecucao(false);
  m_emArquivo = false;

  // However the run ended, the window is ready for the next one; an
  // interrupted file's row already says "Não Gerado".
  mostraMensagem(fim.mensagem);
  if (m_resultado == ResultadoGeracao::EntradaRecusada)
    focaControle(fim.controle);
  else if (m_log.erroNaExecucao())
    btnVisualizar->show();
  Q_EMIT geracaoTerminada(m_resultado);
  // The close is queued so that it runs after gerar has returned and m_executando is false, which
  // lets closeEvent accept it.
  if (m_fecharAoTerminar)
    QTimer::singleShot(0, this, [this] {
      m_fecharAoTerminar = false;
      close();
    });
}

void TfrmGeraArquivoTXT::emExecucao(bool sim) {
  m_executando = sim;
  // During a run only "Cancelar", the status list and the error grid answer:
  // the run reads its inputs once, and a window opened from here would hold
  // the run until it closes.
  pnlEntradas->setEnabled(!sim);
  btnGeraArq->setEnabled(!sim);
  btnVisualizar->setEnabled(!sim);
  BtnImportar->setEnabled(!sim);
  // "Cancelar" is enabled in both states, since it has to answer during a run.
  BitParar->setEnabled(true);
  // A 0..0 range makes the bar show a busy indicator; after a run it is set to 0..1 so that it
  // stops.
  if (!sim && GParte->maximum() == 0)
    GParte->setRange(0, 1);
}

// m_parar is set even outside a run; gerar clears it before the next run, so such a cancel never
// stops a later one.
void TfrmGeraArquivoTXT::cancelar() {
  m_parar = true;
  BitParar->setEnabled(true);
  if (!m_executando) {
    btnGeraArq->setEnabled(true);
    btnVisualizar->setEnabled(true);
  }
  if (m_log.erroNaExecucao()) {
    aviso(QStringLiteral("Ocorreram Erros na Geração dos Arquivos, Clique em Visualizar Erros para Conferir!"));
    btnVisualizar->show();
  }
}

void TfrmGeraArquivoTXT::imprimeErros() {
  Q_EMIT imprimirErros();
  imprimeRelatorioErros(m_log, m_dm, this);
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *ev) {
  // The run lets events through: a close during a run asks first, becomes a
  // cancel, and the window closes once the run has stopped.
  if (m_executando) {
    ev->ignore();
    // A second close while one is pending is ignored without asking again.
    if (!m_fecharAoTerminar
        && pergunta(QStringLiteral("Há uma Geração de Arquivos em Andamento!\n\n"
                                   "Deseja Cancelar a Geração e Fechar?"))) {
      m_fecharAoTerminar = true;
      m_parar = true;
    }
    return;
  }
  QWidget::closeEvent(ev);
}

// The first layout of a run: the checks passed and the log was reset.
void TfrmGeraArquivoTXT::preparaExecucao() {
  m_preparada = true;
  pnlErro->limpa();
  escondePainelErro();
  GParte->setRange(0, 100);
  GParte->setValue(0);
  // The bar shows the count of records, through "%v", rather than a percentage.
  GParte->setFormat(QStringLiteral("%v registros"));
  // At least 1, so that an empty step list does not leave the bar at 0..0.
  GTodos->setRange(0, std::max<int>(1, m_passos.size()));
  GTodos->setValue(0);
  lblStatus->clear();
  btnVisualizar->hide();
  pnlStatus->limpa();
  m_emArquivo = false;
}

void TfrmGeraArquivoTXT::arquivoIniciado(const QString &arquivo, const QString &titulo) {
  if (!m_preparada)
    preparaExecucao();
  pnlStatus->inicia(arquivo);
  m_emArquivo = true;
  lblStatus->setText(titulo);
  lblStatus->setToolTip(titulo);
  // The number of records is known only at the end (no counting query): the
  // bar counts the records written on a scale that doubles as they come.
  m_tetoParte = 100;
  mostraRegistros(0);
  Q_EMIT linhaStatusAdicionada(arquivo);
  QCoreApplication::processEvents();
  pnlStatus->lista()->setFocus();
  m_relogio.start();
}

// The scale doubles until it covers the count: with 250 records it goes 100, 200, 400, and the bar
// shows 250 of 400. Both values are capped at the int maximum.
void TfrmGeraArquivoTXT::mostraRegistros(qint64 registros) {
  while (registros > m_tetoParte)
    m_tetoParte *= 2;
  GParte->setRange(0, int(std::min<qint64>(m_tetoParte, std::numeric_limits<int>::max())));
  GParte->setValue(int(std::min<qint64>(registros, std::numeric_limits<int>::max())));
}

// The returned false tells the run to stop. Before the clock is first started it is invalid, so
// the first record always repaints.
bool TfrmGeraArquivoTXT::registrosEscritos(qint64 quantidade) {
  // Called for every record: the clock keeps the cost of repainting to a few
  // times a second.
  if (m_relogio.isValid() && m_relogio.elapsed() < m_intervaloPintura)
    return !m_parar;
  mostraRegistros(quantidade);
  Q_EMIT registrosMostrados(quantidade);
  QCoreApplication::processEvents();
  m_relogio.start();
  return !m_parar;
}

void TfrmGeraArquivoTXT::arquivoConcluido(const EstadoArquivo &estado) {
  // A completion with no row waiting changes nothing.
  if (!m_emArquivo)
    return;
  pnlStatus->conclui(estado);
  // The bar ends full at the file's line count; the minimum of 1 keeps a zero-line file off 0..0.
  GParte->setRange(0, std::max<int>(1, int(estado.linhas)));
  GParte->setValue(int(estado.linhas));
  Q_EMIT linhaStatusConcluida(estado.arquivo, estado.status);
}

void TfrmGeraArquivoTXT::layoutsConcluidos(int feitos, int total) {
  GTodos->setRange(0, std::max(1, total));
  GTodos->setValue(feitos);
  QCoreApplication::processEvents();
  // Restarting the clock keeps the next record from repainting at once.
  m_relogio.start();
}

bool TfrmGeraArquivoTXT::podeContinuar() { return !m_parar; }

std::optional<int> TfrmGeraArquivoTXT::percentualLista(QString *valorLido) {
  const QString valor = IniFile(GenerationRun::arquivoParametros())
                            .readString(QStringLiteral("DUVUD"), QStringLiteral("PNLERRO"));
  if (valorLido)
    *valorLido = valor;
  // "150" gives 100, "-5" gives 0 and "abc" gives nullopt; valorLido always receives the raw text.
  if (valor.isEmpty() || valor == QLatin1String("99"))
    return kPercentualPadrao;
  bool ok = false;
  const int p = valor.toInt(&ok, 10);
  if (!ok)
    return std::nullopt;
  return std::clamp(p, 0, 100);
}

void TfrmGeraArquivoTXT::escondePainelErro() {
  pnlErro->hide();
  // Sizes {1, 0} give all of the splitter to the status list.
  splStatus->setSizes({1, 0});
}

void TfrmGeraArquivoTXT::mostraPainelErro() {
  QString valor;
  const std::optional<int> percentual = percentualLista(&valor);
  pnlErro->show();
  const QList<int> atuais = splStatus->sizes();
  // With a total of 500 and 70%, the list gets 350. In the default case, with eight entries at 308
  // and a list minimum of 100, the list gets min(350, max(192, 100)) = 192 and the panel gets 308.
  const int total = std::max(splStatus->height() - splStatus->handleWidth(), atuais.value(0) + atuais.value(1));
  int lista = total * percentual.value_or(kPercentualPadrao) / 100;
  // A whole number the clerk set is kept exactly; only an invalid, empty or "99" value falls back
  // to the eight-entry rule.
  const bool padrao = !percentual || valor.trimmed().isEmpty() || valor.trimmed() == QLatin1String("99");
  if (padrao) {
    // Without a size of the clerk's own, the panel shows at least eight
    // entries, as long as the status list keeps a few rows of its own.
    const int minimoLista = pnlStatus->alturaMinima();
    lista = std::min(lista, std::max(total - pnlErro->alturaOitoLinhas(), std::min(minimoLista, lista)));
  }
  splStatus->setSizes({lista, total - lista});
  // With a bad value the panel still opens at the default share before the error is reported.
  if (!percentual) {
    const QString mensagem =
        QStringLiteral("O Tamanho do Painel de Erros (Chave PNLERRO da Seção DUVUD de %1) "
                       "Não é um Número Inteiro: \"%2\".\n\n"
                       "Corrija a chave (a porcentagem da lista de arquivos, de 0 a 100; 99 para o "
                       "tamanho padrão) ou apague-a, e gere os arquivos novamente.")
            .arg(QDir::toNativeSeparators(GenerationRun::arquivoParametros()), valor);
    // Inside a run this is an unexpected error: the run stops on it, at the
    // next record, and its end message tells it.
    if (m_executando) {
      m_falha = mensagem;
      m_parar = true;
      return;
    }
    mostraMensagem(MessageIcon::Error, mensagem, QStringLiteral("Erro"));
  }
}

void TfrmGeraArquivoTXT::acrescentaErro(const EntradaErro &e) {
  pnlErro->acrescenta(e);
  // Only the first entry after the panel was hidden sizes the splitter; later entries keep any
  // size the user has dragged.
  if (pnlErro->isHidden())
    mostraPainelErro();
}

} // namespace tcerj
