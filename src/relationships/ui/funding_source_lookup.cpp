#include "relationships/ui/funding_source_lookup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "data/ui/data_grid.h"
#include "relationships/court_tables.h"
#include "relationships/ui/lookup_parts.h"

namespace tcerj {

// Implements the court funding-source lookup. The first show loads the court's funding-source
// table into an in-memory table, shows the row count and focuses the grid. Enter in the grid or a
// double click accepts when there is a current row; OK accepts directly and Voltar rejects. The
// caller then reads codigo() or linhaAtual().
TFLFonte::TFLFonte(QWidget *parent) : QDialog(parent), m_tabela(new MemTable(this)) {
  setObjectName(QStringLiteral("FLFonte"));
  setWindowTitle(QStringLiteral("SIGFIS - Fonte de Recurso"));
  resize(680, 480);

  pnlTitulo = criaPainelTitulo(this);
  pnlTitulo->setText(QStringLiteral(" FONTE DE RECURSO TCE - RJ"));
  m_modelo = new MemTableModel(m_tabela,
                               {{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO")}},
                               this);
  grdDados = criaGrade(this, m_modelo);
  ajustaColunas(grdDados, 1);

  btnOK = criaBotao(this, QStringLiteral("btnOK"), QStringLiteral("&OK"));
  btnVoltar = criaBotao(this, QStringLiteral("btnVoltar"), QStringLiteral("&Voltar"));
  auto *barra = new QHBoxLayout;
  barra->addStretch();
  barra->addWidget(btnOK);
  barra->addWidget(btnVoltar);
  stbStatus = criaBarraStatus(this, &pnlRegistros);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pnlTitulo);
  layout->addWidget(grdDados, 1);
  layout->addLayout(barra);
  layout->addWidget(stbStatus);

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
  connect(grdDados, &QTableView::doubleClicked, this, [this] { escolhe(); });
  grdDados->installEventFilter(this);
}

QString TFLFonte::codigo() const { return m_tabela->valorAtual(QStringLiteral("CODIGO")); }
DataPacketRow TFLFonte::linhaAtual() const { return m_tabela->linhaAtual(); }

void TFLFonte::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  // Loads only once; later shows keep the rows already read.
  if (m_carregada)
    return;
  m_carregada = true;
  // The result is not checked: the count is shown either way, zero when nothing was loaded.
  carregaParaConsulta(TabelaTribunal::FonteRecurso, *m_tabela);
  pnlRegistros->setText(textoRegistros(m_tabela->quantidade()));
  grdDados->setFocus();
}

void TFLFonte::escolhe() {
  if (m_tabela->atual() >= 0)
    accept();
}

bool TFLFonte::eventFilter(QObject *obj, QEvent *ev) {
  // Only the grid is filtered, so Enter elsewhere keeps the dialog's default handling.
  if (obj == grdDados && ehEnter(ev)) {
    escolhe();
    return true;
  }
  return QDialog::eventFilter(obj, ev);
}

} // namespace tcerj
