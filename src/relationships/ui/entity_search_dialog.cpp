#include "relationships/ui/entity_search_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "data/mem_table.h"
#include "platform/messages.h"
#include "data/table_gateway.h"
#include "data/ui/data_grid.h"
#include "relationships/ui/lookup_parts.h"

namespace tcerj {

namespace {
const QString kEmpresa = QStringLiteral("EMPRESA");
const QString kNome = QStringLiteral("NOME");
const QString kCodaudesp = QStringLiteral("CODAUDESP");
} // namespace

// Implements the entity lookup over the database handle it is given. On show, if the in-memory
// table is not yet active, it runs one query on TABEMPRESA ordered by name. Each row is copied as
// trimmed strings into a DataPacket, the packet is loaded into the table, and the table moves to
// its first row. Ok (also reached by Enter as the default button) and a double click accept only
// when there is a current row; the accessors then return that row's fields.
TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_db(std::move(db)), m_tabela(new MemTable(this)) {
  setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
  setWindowTitle(QStringLiteral("Pesquisa de Entidades"));
  resize(560, 420);

  pnlTitulo = criaPainelTitulo(this);
  pnlTitulo->setText(QStringLiteral(" PESQUISA ENTIDADES"));

  m_modelo = new MemTableModel(m_tabela,
                               {{kEmpresa, kEmpresa, Qt::AlignRight | Qt::AlignVCenter},
                                {kNome, kNome},
                                {kCodaudesp, QStringLiteral("SIGFIS"), Qt::AlignRight | Qt::AlignVCenter}},
                               this);
  grdEmpresa = new QTableView(this);
  grdEmpresa->setObjectName(QStringLiteral("grdEmpresa"));
  configuraGrade(grdEmpresa, m_modelo);
  ajustaColunas(grdEmpresa, 1);

  // Enter anywhere in the window means "&Ok".
  btnOk = new QPushButton(QStringLiteral("&Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnVoltar = criaBotao(this, QStringLiteral("btnVoltar"), QStringLiteral("&Voltar"));
  auto *barra = new QHBoxLayout;
  barra->addStretch();
  barra->addWidget(btnOk);
  barra->addWidget(btnVoltar);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pnlTitulo);
  layout->addWidget(grdEmpresa, 1);
  layout->addLayout(barra);

  connect(btnOk, &QPushButton::clicked, this, &TFrmPesquisaEmpresa::escolhe);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
  connect(grdEmpresa, &QTableView::doubleClicked, this, &TFrmPesquisaEmpresa::escolhe);
}

QString TFrmPesquisaEmpresa::empresa() const { return m_tabela->valorAtual(kEmpresa); }
QString TFrmPesquisaEmpresa::nome() const { return m_tabela->valorAtual(kNome); }
QString TFrmPesquisaEmpresa::codaudesp() const { return m_tabela->valorAtual(kCodaudesp); }

void TFrmPesquisaEmpresa::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  // Once the packet has been loaded, reopening the dialog reuses its rows instead of querying
  // again.
  if (!m_tabela->ativa())
    abreConsulta();
  grdEmpresa->setFocus();
}

void TFrmPesquisaEmpresa::abreConsulta() {
  DataPacket pacote;
  // The field list is in the same order as the select columns, so index i in the loop below names
  // column i.
  pacote.campos = {{kEmpresa, QStringLiteral("i4"), 0},
                   {kNome, QStringLiteral("string"), 80},
                   {kCodaudesp, QStringLiteral("i4"), 0}};
  QSqlQuery q(m_db);
  q.setForwardOnly(true);
  if (q.exec(QStringLiteral("select EMPRESA, NOME, CODAUDESP from TABEMPRESA order by NOME"))) {
    while (q.next()) {
      DataPacketRow linha;
      // Three iterations: one per select column and one per entry of pacote.campos.
      for (int i = 0; i < 3; ++i)
        linha.insert(pacote.campos[i].nome, q.value(i).isNull() ? QString() : q.value(i).toString().trimmed());
      pacote.linhas.append(linha);
    }
  } else {
    // On failure the packet keeps only its field list and is still loaded below, so the grid shows
    // zero rows.
    erro(QStringLiteral("Não foi possível ler as entidades contábeis.\n\n") + mensagemDoBanco(q.lastError()));
  }
  m_tabela->carregaPacote(std::move(pacote));
  m_tabela->primeiro();
}

void TFrmPesquisaEmpresa::escolhe() {
  // With no current row (an empty table) Ok and double click do nothing.
  if (m_tabela->atual() >= 0)
    accept();
}

} // namespace tcerj
