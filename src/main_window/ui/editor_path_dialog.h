#pragma once
#include <QDialog>
#include <functional>

class QFileDialog;
class QLineEdit;
class QPushButton;

namespace tcerj {

// "Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos": the
// program that opens a generated file on a double click in the generation
// window, kept as BLOCO_NOTAS in section DUVUD of the program folder's KVOR.INI.
class TfrmCaminhoNotas : public QDialog {
  Q_OBJECT
public:
  explicit TfrmCaminhoNotas(QWidget *parent = nullptr);

  // The file dialog of the folder button: returns the program chosen (a host
  // path), empty when cancelled. Tests put their own in its place; an empty
  // function restores the real dialog.
  using EscolheArquivo = std::function<QString(QWidget *parent, const QString &inicial)>;
  static void setEscolheArquivo(EscolheArquivo escolhe);

  // The file dialog's filter: "Aplicativos|*.exe" on Windows, any executable
  // file elsewhere.
  static QString filtroAplicativos();
  // Sets the folder button's file dialog up: Qt's own dialog (translated
  // whatever the desktop's language), folders and programs listed, opened
  // where `inicial` is.
  static void preparaDialogo(QFileDialog &dialogo, const QString &inicial);

public Q_SLOTS:
  void escolheAplicativo(); // the folder button
  void salva();             // "&Salvar"

protected:
  void showEvent(QShowEvent *ev) override;

private:
  QLineEdit *edCaminho;
  QPushButton *btnPasta;
  QPushButton *btnSalvar;
};

// The menu's "Caminho do Editor de Texto (Bloco de Notas)": the window over
// its backdrop, modal.
void abreCaminhoNotas(QWidget *parent);

} // namespace tcerj
