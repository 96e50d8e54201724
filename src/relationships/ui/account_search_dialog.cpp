/*
 * A dialog for choosing a bank account from DESCON. The constructor builds the search boxes, a
 * grid over an in-memory table and the buttons; the first show reads every account and makes the
 * one last taken current again. Enter in a search box runs the search, and Enter or a double-click
 * in the grid confirms. The chosen account is kept in a file-level variable that every instance
 * shares for the rest of the run.
 */
#include "relationships/ui/account_search_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/mem_table.h"
#include "platform/messages.h"
#include "data/ui/data_grid.h"
#include "relationships/code_relationships.h"
#include "relationships/relationship_grid.h"
#include "relationships/searches.h"
#include "relationships/ui/lookup_parts.h"

namespace tcerj {

namespace {

const QString kConta = QStringLiteral("CONTA");
// Written only by ok(), read by showEvent and ultimaConta(), and emptied by esqueceUltimaConta().
QString g_ultimaConta; // for the rest of the run

} // namespace

QString TFrmpesqconta::ultimaConta() { return g_ultimaConta; }
void TFrmpesqconta::esqueceUltimaConta() { g_ultimaConta.clear(); }

TFrmpesqconta::TFrmpesqconta(QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_db(std::move(db)), m_tabela(new MemTable(this)) {
  setObjectName(QStringLiteral("Frmpesqconta"));
  setWindowTitle(QStringLiteral("Pesquisa de contas"));
  resize(900, 520);

  lblDica = new QLabel(QStringLiteral("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE "
                                      "NO BOTÃO <PROCURAR>"),
                       this);
  lblDica->setObjectName(QStringLiteral("lblDica"));
  // Plain text, so "<ENTER>" and "<PROCURAR>" are shown literally and not read as rich-text tags.
  lblDica->setTextFormat(Qt::PlainText);
  edConta = new QLineEdit(this);
  edConta->setObjectName(QStringLiteral("edConta"));
  edBanco = new QLineEdit(this);
  edBanco->setObjectName(QStringLiteral("edBanco"));
  edBanco->setMaximumWidth(80);
  btnProcurar = criaBotao(this, QStringLiteral("btnProcurar"), QStringLiteral("&Procurar"));
  auto *busca = new QHBoxLayout;
  busca->addWidget(new QLabel(QStringLiteral("N Conta"), this));
  busca->addWidget(edConta, 1);
  busca->addSpacing(12);
  busca->addWidget(new QLabel(QStringLiteral("N Banco"), this));
  busca->addWidget(edBanco);
  busca->addWidget(btnProcurar);

  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  QList<GridColumn> colunas = {{QStringLiteral("BANCO"), QStringLiteral("BANCO")},
                               {kConta, kConta},
                               {QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), direita},
                               {QStringLiteral("RECUR"), QStringLiteral("RECUR")}};
  // These three amount columns are right-aligned and also get formataQuantia below.
  for (const char *c : {"DEBIT", "CREDI", "SALDO"})
    colunas.append({QString::fromLatin1(c), QString::fromLatin1(c), direita});
  for (const char *c : {"BALCO", "TIPO", "VINGRUPO", "VINCODIGO"})
    colunas.append({QString::fromLatin1(c), QString::fromLatin1(c)});
  m_modelo = new ModeloRelacionamento(m_tabela, colunas, CoresGrade{}, this);
  // The format sees the stored text, so a value that is not a number still shows as stored.
  for (const char *c : {"DEBIT", "CREDI", "SALDO"})
    m_modelo->setFormato(QString::fromLatin1(c), formataQuantia);
  grdContas = new QTableView(this);
  grdContas->setObjectName(QStringLiteral("grdContas"));
  configuraGrade(grdContas, m_modelo);

  btnOk = criaBotao(this, QStringLiteral("btnOk"), QStringLiteral("&Ok"));
  btnCancela = criaBotao(this, QStringLiteral("btnCancela"), QStringLiteral("&Cancela"));
  auto *barra = new QHBoxLayout;
  barra->addStretch();
  barra->addWidget(btnOk);
  barra->addWidget(btnCancela);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lblDica);
  layout->addLayout(busca);
  layout->addWidget(grdContas, 1);
  layout->addLayout(barra);

  connect(btnProcurar, &QPushButton::clicked, this, &TFrmpesqconta::procura);
  connect(btnOk, &QPushButton::clicked, this, &TFrmpesqconta::ok);
  connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
  // A double-click confirms through the same ok() as the button, including its check for an empty
  // result.
  connect(grdContas, &QTableView::doubleClicked, this, &TFrmpesqconta::ok);
  // Enter in these three widgets is handled in eventFilter.
  edConta->installEventFilter(this);
  edBanco->installEventFilter(this);
  grdContas->installEventFilter(this);
}

// After accept() the caller reads the selection through these getters, which read the current row
// of the table.
QString TFrmpesqconta::conta() const { return m_tabela->valorAtual(kConta); }
QString TFrmpesqconta::empresa() const { return m_tabela->valorAtual(QStringLiteral("EMPRESA")); }
DataPacketRow TFrmpesqconta::linhaAtual() const { return m_tabela->linhaAtual(); }

// m_aberta makes the first read happen only once. Showing the dialog again keeps the last search
// and row. This first read has no ORDER BY, while procura() sorts by RECUR.
void TFrmpesqconta::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  if (m_aberta)
    return;
  m_aberta = true;
  le(QStringLiteral("select * from DESCON"), {});
  // The table is asked to locate the remembered account so that it is current again.
  if (!g_ultimaConta.isEmpty())
    m_tabela->localiza(kConta, g_ultimaConta);
  grdContas->setFocus();
}

void TFrmpesqconta::le(const QString &sql, const QVariantList &valores) {
  QString motivo;
  // On a failed read the reason is shown, and neither the row move nor the column resize happens.
  if (!leConsulta(m_db, sql, valores, *m_tabela, &motivo)) {
    erro(QStringLiteral("Não foi possível ler as contas bancárias.\n\n") + motivo);
    return;
  }
  // Moves the table to its first row.
  m_tabela->primeiro();
  // Every column as wide as what it holds (the resource name whole); the
  // clerk may still widen or narrow them.
  grdContas->resizeColumnsToContents();
}

// Both boxes are read at each search. A blank box drops its condition, so two blank boxes list
// every account.
void TFrmpesqconta::procura() {
  const ConsultaSql c = consultaContas(edConta->text(), edBanco->text());
  le(c.sql, c.valores);
}

// With no current row (an empty result) nothing happens and the dialog stays open. The account is
// remembered before accept() so that the next opening finds it.
void TFrmpesqconta::ok() {
  if (m_tabela->atual() < 0)
    return;
  g_ultimaConta = conta();
  accept();
}

// Returning true consumes Enter so it does nothing further in the box or grid. Every other event,
// and Enter in any other widget, goes to QDialog.
bool TFrmpesqconta::eventFilter(QObject *obj, QEvent *ev) {
  if (ehEnter(ev)) {
    if (obj == edConta || obj == edBanco) {
      procura();
      return true;
    }
    if (obj == grdContas) {
      ok();
      return true;
    }
  }
  return QDialog::eventFilter(obj, ev);
}

} // namespace tcerj
