/*
 * Shows the annex catalogue as a two-column table and opens the annex the user clicks.
 * ModeloCatalogoAnexos serves one row per catalogueAnexos() entry and keeps, for each row, whether
 * it was opened since the model was built. TfrmRJ_ANEXOS loads the entity list and working year on
 * its first show. On each click it re-reads the year, works out the month's period, and either
 * opens a Word model with AbrirWord or calls the report opener from abridorDoAnexo with a
 * ContextoAnexo built from the window's state. Only after that does it mark the row opened.
 */
#include "annexes/ui/annex_catalogue_window.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>
#include <QVBoxLayout>

#include "annexes/ui/annex_openers.h"
#include "annexes/word_models.h"
#include "data/ui/connection_failures.h"
#include "formatting/entity_entry.h"
#include "platform/messages.h"
#include "shell/configuration.h"
#include "shell/data_module.h"

namespace tcerj {

namespace {

// Caption of the information boxes for a missing Word model and for a report row with no opener.
const QString kCaptionATENCAO = QStringLiteral("ATENÇÃO");

// The list's images, drawn here: a page with text lines for a Word model, a
// page with a small chart for a report; a hollow grey circle for an annex not
// opened yet, a green one with a tick for one opened.
QPixmap pagina(bool word) {
  // The page is 16x18 so it sits next to the 16x18 state image in the 34x18 composite built by
  // icone().
  QPixmap p(16, 18);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QPainterPath folha;
  // The outline cuts the top-right corner from (10.5,0.5) to (14.5,4.5), drawing a folded page;
  // half-pixel coordinates keep the 1-pixel pen on whole pixels.
  folha.moveTo(1.5, 0.5);
  folha.lineTo(10.5, 0.5);
  folha.lineTo(14.5, 4.5);
  folha.lineTo(14.5, 17.5);
  folha.lineTo(1.5, 17.5);
  folha.closeSubpath();
  g.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
  g.setBrush(Qt::white);
  g.drawPath(folha);
  if (word) {
    g.setPen(QPen(QColor(0x2B, 0x57, 0x9A), 1.2));
    // y runs 6, 9, 12, 15, which gives four text lines.
    for (int y = 6; y <= 15; y += 3)
      g.drawLine(QPointF(4, y), QPointF(12, y));
  } else {
    // The report page gets three filled bars of heights 5, 9 and 7, all ending at y=16.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x00, 0x80, 0x80));
    g.drawRect(QRectF(4, 11, 2, 5));
    g.drawRect(QRectF(7, 7, 2, 9));
    g.drawRect(QRectF(10, 9, 2, 7));
  }
  return p;
}

// The state image: a filled green disc with a white tick for an opened annex, a hollow grey ring
// otherwise.
QPixmap estado(bool aberto) {
  QPixmap p(16, 18);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  if (aberto) {
    g.setPen(QPen(QColor(0x1E, 0x7B, 0x34), 1));
    g.setBrush(QColor(0x3C, 0xB3, 0x54));
    g.drawEllipse(QRectF(1.5, 2.5, 13, 13));
    g.setPen(QPen(Qt::white, 2));
    g.drawPolyline(QPolygonF({QPointF(4.5, 9), QPointF(7, 11.5), QPointF(11.5, 6)}));
  } else {
    g.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.5));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(2.5, 3.5, 11, 11));
  }
  return p;
}

// Puts the state image at x=0 and the page at x=18 of one 34-pixel-wide pixmap, leaving a 2-pixel
// gap between them.
QIcon icone(bool word, bool aberto) {
  QPixmap p(34, 18);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.drawPixmap(0, 0, estado(aberto));
  g.drawPixmap(18, 0, pagina(word));
  // The painter is ended before the pixmap is wrapped, so the icon gets the finished drawing.
  g.end();
  return QIcon(p);
}

} // namespace

// ---------------------------------------------------------------- the list

ModeloCatalogoAnexos::ModeloCatalogoAnexos(QObject *parent)
    : QAbstractTableModel(parent), m_abertos(catalogoAnexos().size(), false) {
  // All four kind/state combinations are painted once here, indexed [word][aberto], so data() only
  // looks them up.
  for (int w = 0; w < 2; ++w)
    for (int a = 0; a < 2; ++a)
      m_icones[w][a] = icone(w == 1, a == 1);
}

// A flat table: any valid parent has no children.
int ModeloCatalogoAnexos::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(catalogoAnexos().size());
}

int ModeloCatalogoAnexos::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant ModeloCatalogoAnexos::data(const QModelIndex &index, int role) const {
  // Rejects rows past the catalogue, because m_abertos and the catalogue share the same row
  // numbers.
  if (!index.isValid() || index.row() >= catalogoAnexos().size())
    return {};
  const ItemCatalogo &item = catalogoAnexos()[index.row()];
  switch (role) {
  case Qt::DisplayRole:
    return index.column() == 0 ? item.modelo : item.descricao;
  case Qt::DecorationRole:
    // Only the MODELO column carries the icon; the description column has none.
    if (index.column() == 0)
      return m_icones[item.ehModeloWord() ? 1 : 0][m_abertos[index.row()] ? 1 : 0];
    return {};
  case Qt::BackgroundRole:
    // Row 0 is green-tinted, row 1 white, and so on alternately.
    return index.row() % 2 == 0 ? QColor(0xE9, 0xF3, 0xE9) : QColor(Qt::white);
  case Qt::ForegroundRole:
    return QColor(Qt::black);
  case AbertoRole:
    return m_abertos[index.row()];
  case WordRole:
    return item.ehModeloWord();
  default:
    return {};
  }
}

QVariant ModeloCatalogoAnexos::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole)
    return section == 0 ? QStringLiteral("MODELO") : QStringLiteral("DESCRICAO");
  return {};
}

void ModeloCatalogoAnexos::marcaAberto(int linha) {
  // Out-of-range rows and rows already opened return without emitting, so repeated clicks on one
  // annex cause no repaint.
  if (linha < 0 || linha >= m_abertos.size() || m_abertos[linha])
    return;
  m_abertos[linha] = true;
  // Both columns are reported changed, although only column 0's icon differs.
  Q_EMIT dataChanged(index(linha, 0), index(linha, 1));
}

// ---------------------------------------------------------------- the window

TfrmRJ_ANEXOS::TfrmRJ_ANEXOS(Tdm &dm, QWidget *parent) : QWidget(parent), m_dm(dm) {
  setObjectName(QStringLiteral("TfrmRJ_ANEXOS"));
  setWindowTitle(QStringLiteral("Anexos - Deliberação TCE-RJ Nº 200/96"));

  auto *topo = new QFrame(this);
  topo->setObjectName(QStringLiteral("pnlTitulo"));
  topo->setFrameShape(QFrame::StyledPanel);
  auto *grpMes = new QGroupBox(QStringLiteral(" Mês de Referência "), topo);
  grpMes->setObjectName(QStringLiteral("grpMes"));
  cboMes = new QComboBox(grpMes);
  cboMes->setObjectName(QStringLiteral("cboMes"));
  cboMes->addItems(mesesDeReferencia());
  // No month starts selected; abreAnexo refuses to open anything until the user picks one.
  cboMes->setCurrentIndex(-1);
  cboMes->setMaxVisibleItems(12);
  (new QVBoxLayout(grpMes))->addWidget(cboMes);

  auto *grpEmpresa = new QGroupBox(QStringLiteral(" Selecione a Entidade(Opcional) "), topo);
  grpEmpresa->setObjectName(QStringLiteral("grpEmpresa"));
  cboEmpresa = new QComboBox(grpEmpresa);
  cboEmpresa->setObjectName(QStringLiteral("cboEmpresa"));
  cboEmpresa->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  cboEmpresa->setMinimumWidth(320);
  (new QVBoxLayout(grpEmpresa))->addWidget(cboEmpresa);
  // Any change of entity, by the user or by code, updates m_codemp.
  connect(cboEmpresa, &QComboBox::currentIndexChanged, this, &TfrmRJ_ANEXOS::entidadeEscolhida);

  lblDeliberacao = new QLabel(QStringLiteral("Deliberação TCE-RJ Nº 200/96"), topo);
  lblDeliberacao->setObjectName(QStringLiteral("lblDeliberacao"));
  QFont f = lblDeliberacao->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.4);
  lblDeliberacao->setFont(f);
  lblDeliberacao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto *lt = new QHBoxLayout(topo);
  lt->addWidget(grpMes);
  lt->addWidget(grpEmpresa);
  lt->addStretch();
  lt->addWidget(lblDeliberacao);

  m_modelo = new ModeloCatalogoAnexos(this);
  lstAnexos = new QTableView(this);
  lstAnexos->setObjectName(QStringLiteral("lstAnexos"));
  lstAnexos->setModel(m_modelo);
  lstAnexos->horizontalHeader()->hide();
  lstAnexos->verticalHeader()->hide();
  lstAnexos->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstAnexos->setSelectionMode(QAbstractItemView::SingleSelection);
  lstAnexos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstAnexos->setShowGrid(false);
  // Rows as tall as the text: the 27 annexes fit a 1024x768 screen unscrolled.
  lstAnexos->setIconSize(QSize(30, 16));
  lstAnexos->setWordWrap(false);
  lstAnexos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  lstAnexos->horizontalHeader()->setStretchLastSection(true);
  // Lowering the minimum section size lets the default size below apply even when it is smaller
  // than the style's minimum.
  lstAnexos->verticalHeader()->setMinimumSectionSize(1);
  // Row height is the font height, but at least the 16-pixel icon height, plus 2.
  lstAnexos->verticalHeader()->setDefaultSectionSize(std::max(lstAnexos->fontMetrics().height(), 16) + 2);
  // A click on either column opens the row's annex.
  connect(lstAnexos, &QTableView::clicked, this, [this](const QModelIndex &i) { abreAnexo(i.row()); });

  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(4, 4, 4, 4);
  l->addWidget(topo);
  l->addWidget(lstAnexos, 1);
}

void TfrmRJ_ANEXOS::showEvent(QShowEvent *ev) {
  QWidget::showEvent(ev);
  // The flag is set before carrega(), so loading happens only on the first show, whether or not it
  // succeeds.
  if (!m_carregado) {
    m_carregado = true;
    carrega();
  }
}

void TfrmRJ_ANEXOS::carrega() {
  if (!conectaOuMostra(m_dm))
    return;
  QString erroBanco;
  // The year is read first; the entities are only queried when that read left no error.
  m_anoAtual = anoDeTrabalho(m_dm.conexao(), &erroBanco);
  std::optional<QStringList> entidades;
  if (erroBanco.isEmpty())
    entidades = listaEntidadesAnexos(m_dm.conexao(), &erroBanco);
  // Signals are blocked while the combo is refilled, so entidadeEscolhida does not run. m_codemp
  // is therefore reset by hand below.
  cboEmpresa->blockSignals(true);
  cboEmpresa->clear();
  // When the entities could not be read, the combo still gets the single consolidated entry.
  cboEmpresa->addItems(entidades ? *entidades : QStringList{kEntradaConsolidado});
  cboEmpresa->setCurrentIndex(0);
  cboEmpresa->blockSignals(false);
  m_codemp = 0;
  if (!erroBanco.isEmpty())
    aviso(QStringLiteral("Não foi possível ler as entidades e o exercício do banco de dados.\n\n") + erroBanco);
}

// Any text that entidadeDaEntrada cannot resolve leaves the entity code at 0.
void TfrmRJ_ANEXOS::entidadeEscolhida() { m_codemp = entidadeDaEntrada(cboEmpresa->currentText()).value_or(0); }

void TfrmRJ_ANEXOS::abreAnexo(int linha) {
  if (linha < 0 || linha >= catalogoAnexos().size())
    return;
  if (cboMes->currentIndex() < 0) {
    informacao(QStringLiteral("Escolha o Mês de Referência !"));
    cboMes->setFocus();
    return;
  }
  if (!conectaOuMostra(m_dm))
    return;
  QString erroBanco;
  // The working year is read again on every click, so a year changed in the database is used
  // without reopening the catalogue.
  m_anoAtual = anoDeTrabalho(m_dm.conexao(), &erroBanco);
  // The combo index is 0-based and the month is 1-based: index 2 gives month 3.
  const int mes = cboMes->currentIndex() + 1;
  // A year text that is not a number converts to 0, and periodoDoMes then gives no period.
  const std::optional<PeriodoMes> periodo = periodoDoMes(mes, m_anoAtual.toInt());
  if (!periodo) {
    // An empty erroBanco means the year was read but is not a valid year; otherwise the read
    // itself failed.
    aviso(erroBanco.isEmpty()
              ? QStringLiteral("O exercício do cadastro do cliente (CADCLI.MEXER) não é um ano válido: \"%1\".")
                    .arg(m_anoAtual)
              : QStringLiteral("Não foi possível ler o exercício do banco de dados.\n\n") + erroBanco);
    return;
  }
  m_mesRef = cboMes->currentText().left(2);
  m_periodo = *periodo;

  const QString pastaXls = pastaHost(QStringLiteral("D")) + QStringLiteral("XLS/");
  // A folder that cannot be created only raises a warning; the annex is still opened.
  if (!QDir().mkpath(pastaXls))
    aviso(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(QDir::toNativeSeparators(pastaXls)));

  const ItemCatalogo &item = catalogoAnexos()[linha];
  if (item.ehModeloWord()) {
    const AberturaModelo r = AbrirWord(item.arquivoWord);
    // A missing model file is reported as information, and any other failure as a warning. Both
    // return before the row is marked opened.
    if (r.situacao == AberturaModelo::ModeloAusente) {
      informacao(r.mensagem, kCaptionATENCAO);
      return;
    }
    if (r.situacao != AberturaModelo::Aberto) {
      aviso(r.mensagem);
      return;
    }
  } else {
    const AbreAnexo abre = abridorDoAnexo(item.modelo);
    if (!abre) {
      informacao(QStringLiteral("Relátorio Não Disponível!"), kCaptionATENCAO);
      return;
    }
    ContextoAnexo c;
    c.db = m_dm.conexao();
    c.CODEMP = m_codemp;
    c.AnoATUAL = m_anoAtual;
    c.MesRef = m_mesRef;
    c.indiceMes = cboMes->currentIndex();
    c.periodo = m_periodo;
    // The opener shows its window modally, so the row is marked only after the report window is
    // closed.
    abre(c, this);
  }
  m_modelo->marcaAberto(linha);
}

} // namespace tcerj
