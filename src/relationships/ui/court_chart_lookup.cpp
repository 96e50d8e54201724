/*
 * Implements the court chart-of-accounts lookup. The constructor builds a search box, a grid over
 * an in-memory table and a filter check box, and the first show loads the court's chart into that
 * table. Typing in the box or clicking the check box refilters the table and updates the record
 * count: the account-prefix filter m_filtro applies only while the box is checked, combined with a
 * description match. Enter in the box or grid, or a double click, accepts only rows of type S,
 * after which the caller reads conta(), seq() and tipo() from the table's current row.
 */
#include "relationships/ui/court_chart_lookup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/messages.h"
#include "data/ui/data_grid.h"
#include "platform/ui/search_box.h"
#include "relationships/court_tables.h"
#include "relationships/ui/lookup_parts.h"

namespace tcerj {

TFLTCE::TFLTCE(QWidget *parent) : QDialog(parent), m_tabela(new MemTable(this)) {
  setObjectName(QStringLiteral("FLTCE"));
  setWindowTitle(QStringLiteral("SIGFIS - Elenco de Contas TCE - RJ"));
  resize(760, 520);

  pnlTitulo = criaPainelTitulo(this);
  edPesquisa = new QLineEdit(this);
  edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
  edPesquisa->setPlaceholderText(QStringLiteral("(Digite Parte da Descrição para Localizar a Conta)"));
  maiusculas(edPesquisa);
  setasMovemFoco(edPesquisa);

  const Qt::Alignment centro = Qt::AlignCenter;
  m_modelo = new MemTableModel(m_tabela,
                               {{QStringLiteral("CONTA"), QStringLiteral("CONTA")},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO")},
                                {QStringLiteral("TIPO"), QStringLiteral("LANÇ."), centro},
                                {QStringLiteral("SEQ"), QStringLiteral("SEQ."), centro}},
                               this);
  // Rows whose TIPO is N are flagged to the model as title rows; these are the rows escolhe
  // refuses.
  m_modelo->setLinhaTitulo(
      [](const DataPacketRow &l) { return l.value(QStringLiteral("TIPO")) == QLatin1String("N"); });
  grdDados = criaGrade(this, m_modelo);
  ajustaColunas(grdDados, 1);

  chFiltro = new QCheckBox(QStringLiteral("Usar Filtro (Conta)"), this);
  chFiltro->setObjectName(QStringLiteral("chFiltro"));
  btnOK = criaBotao(this, QStringLiteral("btnOK"), QStringLiteral("&OK"));
  btnVoltar = criaBotao(this, QStringLiteral("btnVoltar"), QStringLiteral("&Voltar"));
  auto *barra = new QHBoxLayout;
  barra->addWidget(chFiltro);
  barra->addStretch();
  barra->addWidget(btnOK);
  barra->addWidget(btnVoltar);

  stbStatus = criaBarraStatus(this, &pnlRegistros);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pnlTitulo);
  layout->addWidget(edPesquisa);
  layout->addWidget(grdDados, 1);
  layout->addLayout(barra);
  layout->addWidget(stbStatus);

  // Typing uses the upper-cased comparison, so lower-case text stored in a description can never
  // match from here.
  connect(edPesquisa, &QLineEdit::textChanged, this, [this] { pesquisa(false); });
  connect(chFiltro, &QCheckBox::clicked, this, [this] { pesquisa(true); });
  // Unlike Enter and double click, OK accepts whatever row is current, without checking its TIPO.
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
  connect(grdDados, &QTableView::doubleClicked, this, [this] { escolhe(); });
  // Both widgets are filtered so that Enter reaches eventFilter whichever of them has focus.
  edPesquisa->installEventFilter(this);
  grdDados->installEventFilter(this);
}

void TFLTCE::setTitulo(const QString &titulo) { pnlTitulo->setText(titulo); }

QString TFLTCE::conta() const { return m_tabela->valorAtual(QStringLiteral("CONTA")); }
QString TFLTCE::seq() const { return m_tabela->valorAtual(QStringLiteral("SEQ")); }
QString TFLTCE::tipo() const { return m_tabela->valorAtual(QStringLiteral("TIPO")); }
DataPacketRow TFLTCE::linhaAtual() const { return m_tabela->linhaAtual(); }

void TFLTCE::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  // Loads only on the first show; later shows keep the table and whatever filter it has.
  if (!m_carregada) {
    m_carregada = true;
    carrega();
  }
}

void TFLTCE::carrega() {
  carregaParaConsulta(TabelaTribunal::PlanoContas, *m_tabela);
  mostraContagem();
  edPesquisa->setFocus();
}

// The search box compares the description upper-cased; a click on the check
// box compares it as stored. The box upper-cases what is typed, so after a
// click only the descriptions stored in upper case still match.
void TFLTCE::pesquisa(bool peloCheck) {
  // Text set before the first show, or typed before loading, filters nothing; the table is still
  // empty at that point.
  if (!m_carregada)
    return;
  const QString t = edPesquisa->text();
  const QString descricao = QStringLiteral("DESCRICAO");
  RowFilter f;
  // Prefix match on CONTA: with m_filtro "3", only accounts whose code starts with 3 stay.
  if (chFiltro->isChecked())
    f = RowFilter::comecaCom(QStringLiteral("CONTA"), m_filtro);
  // An empty search text adds no description term, so only the account filter (if any) applies.
  if (!t.isEmpty())
    f = f && (peloCheck ? RowFilter::contem(descricao, t)
                        : RowFilter::contemMaiusculo(descricao, t.toUpper()));
  // When neither the box is checked nor text is typed, f stays default-constructed and is applied
  // as is.
  m_tabela->filtra(f);
  mostraContagem();
}

void TFLTCE::escolhe() {
  // A negative current index means no row, for example when the filter left the table empty.
  if (m_tabela->atual() < 0)
    return;
  // Only type S closes the dialog; every other type, N included, shows kMensagemTipoN and keeps it
  // open.
  if (tipo() == QLatin1String("S"))
    accept();
  else
    informacao(kMensagemTipoN);
}

bool TFLTCE::eventFilter(QObject *obj, QEvent *ev) {
  // Returning true consumes Enter, so neither the widget nor the dialog's default handling acts on
  // it as well.
  if ((obj == edPesquisa || obj == grdDados) && ehEnter(ev)) {
    escolhe();
    return true;
  }
  return QDialog::eventFilter(obj, ev);
}

void TFLTCE::mostraContagem() { pnlRegistros->setText(textoRegistros(m_tabela->quantidade())); }

} // namespace tcerj
