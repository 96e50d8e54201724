/*
 * Shows the installation record's exercise year and municipality in a small main window: the
 * constructor lays out two named labels, and carrega() fills them from the data module's first
 * query.
 */
#include "shell/ui/interim_window.h"

#include <QVBoxLayout>

#include "shell/data_module.h"

namespace tcerj {

JanelaProvisoria::JanelaProvisoria(Tdm &dm, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_exercicio(new QLabel(this)), m_municipio(new QLabel(this)) {
  setWindowTitle(QStringLiteral("TCE-RJ"));
  m_exercicio->setObjectName(QStringLiteral("lblExercicio"));
  m_municipio->setObjectName(QStringLiteral("lblMunicipio"));
  auto *centro = new QWidget(this);
  auto *layout = new QVBoxLayout(centro);
  layout->addWidget(m_exercicio);
  layout->addWidget(m_municipio);
  layout->addStretch();
  setCentralWidget(centro);
  resize(480, 160);
}

bool JanelaProvisoria::carrega() {
  const QSqlRecord cliente = m_dm.qrCliente();
  // Only the data module's finalizar flag, set once the database proved unreachable, ends the
  // program; an empty record without it just leaves the labels bare.
  if (m_dm.finalizar())
    return false;
  m_exercicio->setText(QStringLiteral("Exercício: ") + cliente.value(QStringLiteral("MEXER")).toString());
  m_municipio->setText(cliente.value(QStringLiteral("CLNT1")).toString());
  return true;
}

} // namespace tcerj
