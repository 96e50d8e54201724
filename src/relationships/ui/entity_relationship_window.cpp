/*
 * Implements the entity relationship window. The constructor drops the data module's connection.
 * On the first show the window reconnects, reads the entities into an in-memory table sorted by
 * EMPRESA, and starts holding the connection through m_uso. The third column, CODAUDESP, is typed
 * as a whole number, and the model marks that cell when it is blank. OK writes the edits through
 * salvaEdicoes with the entities gateway; Voltar goes through GuardaEdicoes, which watches this
 * grid and table.
 */
#include "relationships/ui/entity_relationship_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/mem_table.h"
#include "data/ui/connection_failures.h"
#include "data/ui/unsaved_edits_guard.h"
#include "platform/messages.h"
#include "relationships/code_relationships.h"
#include "relationships/relationship_grid.h"
#include "relationships/ui/lookup_parts.h"
#include "relationships/ui/relationship_parts.h"

namespace tcerj {

namespace {
// Shared by the column definition and the marker so both refer to the same field name.
const QString kCodaudesp = QStringLiteral("CODAUDESP");
} // namespace

TFSIGFISEntidade::TFSIGFISEntidade(Tdm &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_tabela(new MemTable(this)) {
  setObjectName(QStringLiteral("FSIGFISEntidade"));
  setWindowTitle(QStringLiteral("Relacionamento das Entidades Contábeis (KVOR - SIGFIS)"));
  resize(760, 460);
  // The window reads the entities afresh: the connection is opened again by
  // its first query.
  m_dm.desconecta();

  pnlTitulo = criaPainelTitulo(this);
  pnlTitulo->setText(QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SIGFIS"));

  m_modelo = new ModeloRelacionamento(
      m_tabela,
      {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), Qt::AlignRight | Qt::AlignVCenter},
       {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade")},
       {kCodaudesp, QStringLiteral("Código SIGIFS"), Qt::AlignRight | Qt::AlignVCenter, true}},
      CoresGrade{}, this);
  // Marks only the CODAUDESP cell, and only when its trimmed value is empty: "  " is marked, "12"
  // is not.
  m_modelo->setMarcador([](const DataPacketRow &l, const QString &campo) {
    return campo == kCodaudesp && l.value(kCodaudesp).trimmed().isEmpty();
  });
  grdEntidades = new GradeEdicao(this);
  grdEntidades->setObjectName(QStringLiteral("grdEntidades"));
  configuraGrade(grdEntidades, m_modelo);
  // Column 2 counts from 0, so this is the CODAUDESP column of the model above.
  grdEntidades->setItemDelegateForColumn(2, new DelegateEdicao(grdEntidades, DelegateEdicao::Tipo::Inteiro));
  grdEntidades->horizontalHeader()->resizeSection(0, 80);
  grdEntidades->horizontalHeader()->resizeSection(1, 480);
  grdEntidades->horizontalHeader()->setStretchLastSection(true);

  btnOK = criaBotao(this, QStringLiteral("btnOK"), QStringLiteral("&OK"));
  btnVoltar = criaBotao(this, QStringLiteral("btnVoltar"), QStringLiteral("&Voltar"));
  auto *barra = new QHBoxLayout;
  barra->addStretch();
  barra->addWidget(btnOK);
  barra->addWidget(btnVoltar);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pnlTitulo);
  layout->addWidget(grdEntidades, 1);
  layout->addLayout(barra);

  connect(btnOK, &QPushButton::clicked, this, [this] { salva(); });
  GuardaEdicoes::daTabela(this, grdEntidades, m_tabela)->ligaVoltar(btnVoltar);
}

TFSIGFISEntidade::~TFSIGFISEntidade() = default;

void TFSIGFISEntidade::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  // Opens only on the first show; showing the window again does not reread the entities.
  if (m_aberta)
    return;
  m_aberta = true;
  abre();
  grdEntidades->setFocus();
}

void TFSIGFISEntidade::abre() {
  // On a failed connection the table stays empty and m_uso is never set.
  if (!conectaOuMostra(m_dm))
    return;
  QString motivo;
  if (!leConsulta(m_dm.conexao(), kSqlEntidades, {}, *m_tabela, &motivo)) {
    erro(QStringLiteral("Não foi possível ler as entidades contábeis.\n\n") + motivo);
    return;
  }
  // m_uso is set only after a successful read, so a failed read leaves the connection without it.
  m_tabela->ordena(QStringList{QStringLiteral("EMPRESA")});
  m_tabela->primeiro();
  m_uso.emplace(m_dm);
}

bool TFSIGFISEntidade::salva() {
  return salvaEdicoes(grdEntidades, m_dm, *m_tabela, gatewayEntidades(),
                      QStringLiteral("Alteração Salva Com Sucesso!"));
}

} // namespace tcerj
