/*
 * A dialog for the path of the text editor kept under DUVUD/BLOCO_NOTAS in the INI file of
 * iniDoPrograma, the same key the status list reads on a double click. Each time the dialog is
 * shown it reloads the field from that file. The folder button fills the field from a Qt file
 * dialog set up by preparaDialogo, or from a replacement function installed with
 * setEscolheArquivo. "Salvar" writes the field as typed and reports success or the failure text.
 * Outside Windows a proxy model limits the file dialog to folders and executable files.
 */
#include "main_window/ui/editor_path_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ini_file.h"
#include "platform/messages.h"
#include "platform/ui/backdrop.h"
#include "shell/configuration.h"

namespace tcerj {
namespace {

const QString kSecao = QStringLiteral("DUVUD");
const QString kChave = QStringLiteral("BLOCO_NOTAS");
// Serves as window title, heading label and file dialog caption alike.
const QString kTitulo = QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos");

#ifndef Q_OS_WIN
// Folders and the files that may be run. The file model's own permission
// filter (QDir::Executable) lists nothing at all, folders included.
class SomenteProgramas : public QSortFilterProxyModel {
public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
  // Rows whose source is not a QFileSystemModel all pass; otherwise folders pass so the user can
  // still navigate, and files pass only when they carry the executable bit.
  bool filterAcceptsRow(int linha, const QModelIndex &pai) const override {
    const auto *arquivos = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!arquivos)
      return true;
    const QModelIndex i = arquivos->index(linha, 0, pai);
    return arquivos->isDir(i) || QFileInfo(arquivos->filePath(i)).isExecutable();
  }
};
#endif

// A function-local static: one replacement shared by every dialog, created on first use and empty
// by default, which means the real file dialog.
TfrmCaminhoNotas::EscolheArquivo &escolheArquivo() {
  static TfrmCaminhoNotas::EscolheArquivo f;
  return f;
}

// Returns an empty string on cancel or when nothing is selected; otherwise the single file allowed
// by the ExistingFile mode.
QString dialogoDeArquivo(QWidget *parent, const QString &inicial) {
  QFileDialog dlg(parent, kTitulo);
  TfrmCaminhoNotas::preparaDialogo(dlg, inicial);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return {};
  return dlg.selectedFiles().constFirst();
}

} // namespace

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrmCaminhoNotas"));
  setWindowTitle(kTitulo);

  auto *titulo = new QLabel(kTitulo, this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  titulo->setAlignment(Qt::AlignCenter);
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  titulo->setFont(f);
  titulo->setWordWrap(true);

  auto *explica = new QLabel(
      QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\n"
                     "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\n"
                     "\n"
                     "Ex: C:\\windows\\notepad.exe"),
      this);
  explica->setObjectName(QStringLiteral("lblExplicacao"));

  auto *grupo = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
  grupo->setObjectName(QStringLiteral("gbCaminho"));
  edCaminho = new QLineEdit(grupo);
  edCaminho->setObjectName(QStringLiteral("edCaminho"));
  edCaminho->setMinimumWidth(420);
  btnPasta = new QPushButton(grupo);
  btnPasta->setObjectName(QStringLiteral("btnPasta"));
  btnPasta->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  btnPasta->setToolTip(QStringLiteral("Localizar o aplicativo"));
  auto *lg = new QHBoxLayout(grupo);
  lg->addWidget(edCaminho, 1);
  lg->addWidget(btnPasta);

  btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
  btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
  btnSalvar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  btnSalvar->setAutoDefault(false);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnSalvar);

  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(16, 16, 16, 16);
  l->setSpacing(12);
  l->addWidget(titulo);
  l->addWidget(explica);
  l->addWidget(grupo);
  l->addLayout(botoes);

  connect(btnPasta, &QPushButton::clicked, this, &TfrmCaminhoNotas::escolheAplicativo);
  connect(btnSalvar, &QPushButton::clicked, this, &TfrmCaminhoNotas::salva);
}

// Moving an empty function in restores the real dialog, since escolheAplicativo tests the stored
// function for emptiness.
void TfrmCaminhoNotas::setEscolheArquivo(EscolheArquivo escolhe) { escolheArquivo() = std::move(escolhe); }

QString TfrmCaminhoNotas::filtroAplicativos() {
#ifdef Q_OS_WIN
  return QStringLiteral("Aplicativos (*.exe)");
#else
  return QStringLiteral("Aplicativos (*)");
#endif
}

void TfrmCaminhoNotas::preparaDialogo(QFileDialog &dlg, const QString &inicial) {
  // The desktop's own dialog would speak its language, not the program's,
  // and take no permission filter.
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  // ExistingFile accepts only a file that already exists, and only one.
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setNameFilter(filtroAplicativos());
#ifndef Q_OS_WIN
  // Programs here carry no extension: the executable bit is what counts.
  dlg.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
  // The proxy is parented to the dialog and destroyed with it.
  dlg.setProxyModel(new SomenteProgramas(&dlg));
#endif
  const QFileInfo atual(inicial);
  // Only when the folder of the current text exists does the dialog open there with the file
  // preselected; for example "/usr/bin/gedit" opens /usr/bin with gedit chosen, otherwise the
  // dialog's own default folder is used.
  if (!inicial.isEmpty() && atual.dir().exists()) {
    dlg.setDirectory(atual.dir());
    dlg.selectFile(atual.fileName());
  }
}

void TfrmCaminhoNotas::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  // Reading on each show, not in the constructor, means a reopened dialog shows the saved value
  // and drops edits that were never saved.
  edCaminho->setText(IniFile(iniDoPrograma()).readString(kSecao, kChave));
}

void TfrmCaminhoNotas::escolheAplicativo() {
  // Trimming affects only where the dialog starts; on cancel the field is left exactly as it was.
  const QString inicial = edCaminho->text().trimmed();
  const QString escolhido =
      escolheArquivo() ? escolheArquivo()(this, inicial) : dialogoDeArquivo(this, inicial);
  if (!escolhido.isEmpty())
    edCaminho->setText(QDir::toNativeSeparators(escolhido));
}

void TfrmCaminhoNotas::salva() {
  QString falha;
  // The text is written untrimmed and even when empty; an empty value makes the status list's
  // double click do nothing.
  if (!IniFile(iniDoPrograma()).writeString(kSecao, kChave, edCaminho->text(), &falha)) {
    // The file is as it was: say so, and why.
    erro(QStringLiteral("O Parâmetro Não Foi Salvo!\n\n%1").arg(falha));
    return;
  }
  informacao(QStringLiteral("Parâmetro Salvo Com Sucesso!"));
}

void abreCaminhoNotas(QWidget *parent) {
  // Stack object, destroyed when mostraComFundo returns.
  TfrmCaminhoNotas janela(parent);
  mostraComFundo(janela);
}

} // namespace tcerj
