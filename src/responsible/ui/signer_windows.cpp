/*
 * Builds the small signer dialogs from a list of groups, each with a name field, an optional post
 * field and a registration field, laid out as group boxes or as tab pages. showEvent fills every
 * field from the program folder's KVOR.INI on each show, and grava collects every group's fields
 * and writes them back in one call. An unsaved-edits guard bound to the exit button asks before
 * leaving while any field still holds text the user typed. The three window classes only supply
 * the title, layout, groups and exit text, and the free functions show each one modally and
 * destroy it on return.
 */
#include "responsible/ui/signer_windows.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/ui/unsaved_edits_guard.h"
#include "platform/ini_file.h"
#include "platform/messages.h"
#include "shell/configuration.h"

namespace tcerj {

JanelaSignatarios::JanelaSignatarios(const char *nome, const QString &titulo, Forma forma, QList<Grupo> grupos,
                                     const QString &textoSair, QWidget *parent)
    : QDialog(parent), m_grupos(std::move(grupos)) {
  // The object name is taken from the Latin-1 text each subclass passes, so each window keeps its
  // own name.
  setObjectName(QString::fromLatin1(nome));
  setWindowTitle(QStringLiteral("Responsáveis"));

  auto *pnlTitulo = new QLabel(titulo, this);
  pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
  pnlTitulo->setFrameShape(QFrame::Panel);
  pnlTitulo->setFrameShadow(QFrame::Raised);
  pnlTitulo->setMinimumHeight(32);
  QFont f = pnlTitulo->font();
  f.setBold(true);
  pnlTitulo->setFont(f);

  auto *l = new QVBoxLayout(this);
  l->addWidget(pnlTitulo);
  QTabWidget *paginas = nullptr;
  // Only the page form gets a tab widget; in the group form each group box goes straight into the
  // vertical layout under the title.
  if (forma == Forma::Paginas) {
    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("pgcResponsaveis"));
    l->addWidget(paginas);
  }
  // The page form uses the longer labels ("Nome do Responsável:", "Matrícula:") and the group form
  // the short ones.
  const bool comRotuloLongo = forma == Forma::Paginas;
  for (int i = 0; i < m_grupos.size(); ++i) {
    const Grupo &g = m_grupos[i];
    QWidget *caixa = nullptr;
    if (paginas) {
      caixa = new QWidget(paginas);
      paginas->addTab(caixa, g.titulo);
    } else {
      caixa = new QGroupBox(g.titulo, this);
      l->addWidget(caixa);
    }
    // Boxes and fields are numbered from 1 in group order, so the second group holds grp2, edNome2
    // and edMatricula2.
    caixa->setObjectName(QStringLiteral("grp%1").arg(i + 1));
    auto *grade = new QGridLayout(caixa);
    Campos c;
    int linha = 0;
    // Each call puts a label and a field on the current grid row and then advances it, so the
    // order of the calls is the order of the rows.
    const auto adiciona = [&](const QString &rotulo, const QString &objeto, int largura) {
      auto *e = new QLineEdit(caixa);
      e->setObjectName(objeto);
      e->setMinimumWidth(largura);
      grade->addWidget(new QLabel(rotulo, caixa), linha, 0);
      grade->addWidget(e, linha++, 1);
      return e;
    };
    const QString n = QString::number(i + 1);
    c.nome = adiciona(comRotuloLongo ? QStringLiteral("Nome do Responsável:") : QStringLiteral("Nome:"),
                      QStringLiteral("edNome") + n, 360);
    // A signer with an empty post key gets no post field; c.cargo stays null, and showEvent and
    // grava check it before use.
    if (!g.signatario.chaveCargo.isEmpty())
      c.cargo = adiciona(QStringLiteral("Cargo:"), QStringLiteral("edCargo") + n, 360);
    c.matricula = adiciona(comRotuloLongo ? QStringLiteral("Matrícula:") : QStringLiteral("Matricula:"),
                           QStringLiteral("edMatricula") + n, 160);
    grade->setColumnStretch(1, 1);
    // m_campos[i] belongs to m_grupos[i]; showEvent and grava depend on both lists having the same
    // order and length.
    m_campos << c;
  }

  btnOk = new QPushButton(QStringLiteral("&OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnSair = new QPushButton(textoSair, this);
  btnSair->setObjectName(QStringLiteral("btnSair"));
  // With auto-default off, pressing Enter in a field presses neither button, so nothing is written
  // or closed by accident.
  for (QPushButton *b : {btnOk, btnSair})
    b->setAutoDefault(false);
  auto *barra = new QHBoxLayout;
  barra->addStretch();
  barra->addWidget(btnOk);
  barra->addWidget(btnSair);
  l->addLayout(barra);

  connect(btnOk, &QPushButton::clicked, this, &JanelaSignatarios::grava);
  // A name typed and not written with "&OK" is asked about before it goes.
  const auto digitado = [this] {
    for (const QLineEdit *e : findChildren<QLineEdit *>())
      if (e->isModified())
        return true;
    return false;
  };
  (new GuardaEdicoes(this, {digitado, {}}))->ligaVoltar(btnSair);
}

// The keys are read again on every show, so each showing starts from the file's current values and
// drops any text that was left unsaved.
void JanelaSignatarios::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  const IniFile ini(iniDoPrograma());
  for (int i = 0; i < m_grupos.size(); ++i) {
    const DadosSignatario d = leSignatario(ini, m_grupos[i].signatario);
    m_campos[i].nome->setText(d.nome);
    if (m_campos[i].cargo)
      m_campos[i].cargo->setText(d.cargo);
    m_campos[i].matricula->setText(d.matricula);
  }
}

// Every group is written on each press, including fields the user did not change; a signer without
// a post field passes an empty post.
void JanelaSignatarios::grava() {
  QList<QPair<SignatarioIni, DadosSignatario>> valores;
  for (int i = 0; i < m_grupos.size(); ++i) {
    const Campos &c = m_campos[i];
    valores.append({m_grupos[i].signatario,
                    {c.nome->text(), c.cargo ? c.cargo->text() : QString(), c.matricula->text()}});
  }
  QString falha;
  // Only on success are the modified flags cleared, so the guard stops asking; after a failure
  // they stay set and leaving still asks.
  if (gravaSignatarios(IniFile(iniDoPrograma()), valores, &falha)) {
    for (QLineEdit *e : findChildren<QLineEdit *>())
      e->setModified(false);
    return;
  }
  // The dialog stays open after the error, and the INI path is shown with native separators.
  erro(QStringLiteral("Os responsáveis não foram gravados em %1:\n%2")
           .arg(QDir::toNativeSeparators(iniDoPrograma()), falha));
}

TfrmCadResponsavel::TfrmCadResponsavel(QWidget *parent)
    : JanelaSignatarios("frmCadResponsavel",
                        QStringLiteral("  Responsáveis pela Assinatura dos Relatórios do Patrimônio"), Forma::Grupos,
                        {{QStringLiteral(" Elaborado por "), signatarios::elaboradorPatrimonio()},
                         {QStringLiteral(" Conferido por "), signatarios::conferidorPatrimonio()}},
                        QStringLiteral("&Voltar"), parent) {}

TfrmCadResponsavelCont::TfrmCadResponsavelCont(QWidget *parent)
    : JanelaSignatarios("frmCadResponsavelCont",
                        QStringLiteral("  Responsáveis pela Assinatura dos Relatórios da Contabilidade"),
                        Forma::Paginas,
                        {{QStringLiteral(" Contador"), signatarios::contador()},
                         {QStringLiteral(" Tesoureiro"), signatarios::tesoureiro()}},
                        QStringLiteral("&Voltar"), parent) {}

// The almoxarifado window has three pages, and its exit button reads "&Cancela" instead of
// "&Voltar".
TfrmCadResponsavelAlmox::TfrmCadResponsavelAlmox(QWidget *parent)
    : JanelaSignatarios("frmCadResponsavelAlmox",
                        QStringLiteral("  Responsáveis pela Assinatura dos Relatórios do Almoxarifado"),
                        Forma::Paginas,
                        {{QStringLiteral("Resp. pelo Almoxarifado"), signatarios::almoxarifado()},
                         {QStringLiteral("Resp. pela Conferência"), signatarios::conferenciaAlmox()},
                         {QStringLiteral("Resp. pelo Visto"), signatarios::vistoAlmox()}},
                        QStringLiteral("&Cancela"), parent) {}

// The dialog lives on the stack: exec blocks until it closes, and it is destroyed on return.
void abreResponsaveisPatrimonio(QWidget *parent) {
  TfrmCadResponsavel janela(parent);
  janela.exec();
}

void abreResponsaveisContabilidade(QWidget *parent) {
  TfrmCadResponsavelCont janela(parent);
  janela.exec();
}

void abreResponsaveisAlmoxarifado(QWidget *parent) {
  TfrmCadResponsavelAlmox janela(parent);
  janela.exec();
}

} // namespace tcerj
