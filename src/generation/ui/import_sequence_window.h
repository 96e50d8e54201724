#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tcerj {

// "Relação de Arquivos para Importar": the court files found in the output
// folder, in the order the court's system imports them, with the menu of each.
// "Imprimir" previews the list on letter-size paper, "Verificar Novamente"
// reads the folder again (after files were added, renamed or removed) and
// "Voltar" closes the window.
class TfrmSequenciaImportacao : public QDialog {
  Q_OBJECT
public:
  // `edCaminho`: the output folder text of the generation window.
  explicit TfrmSequenciaImportacao(const QString &edCaminho, QWidget *parent = nullptr);

  QString texto() const;
  const QString &caminho() const { return m_caminho; }

public Q_SLOTS:
  void imprimir();
  void verificarNovamente();

private:
  QString m_caminho;
  QLabel *lblTitulo;
  QPlainTextEdit *mmLista;
  QPushButton *btnImprimir;
  QPushButton *btnVerificar;
  QPushButton *btnVoltar;
};

// "Sequência de Importação": builds the list of the folder and shows it
// modally. Returns when the window closes.
void mostraSequenciaImportacao(const QString &edCaminho, QWidget *parent = nullptr);

} // namespace tcerj
