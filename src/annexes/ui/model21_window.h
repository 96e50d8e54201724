#pragma once
// Model 21, the monthly statement of the stock operations: choosing the
// material works the month's figures out and writes MODELO21_RJ.XML; the
// user corrects the figures, "Salvar" keeps them in the file, "&Imprimir"
// prints the figures on screen: typed ones not yet saved are asked about
// (saved first, or printed as they are), and leaving with them asks whether
// to drop them.
#include <QMap>

#include "annexes/model21.h"
#include "annexes/ui/annex_report_window.h"

class QButtonGroup;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

namespace tcerj {

class TfrmModelo21 : public TfrmRelatorioAnexo {
  Q_OBJECT
public:
  explicit TfrmModelo21(const ContextoAnexo &contexto, QWidget *parent = nullptr);

  // "Tipo:" (none chosen at first).
  QRadioButton *rbConsumo;
  QRadioButton *rbPermanente;
  QRadioButton *rbAmbos;
  // The figures: the first seven edit the record, the last three are computed.
  QDoubleSpinBox *edSaldoAnterior, *edCompras, *edDoacoes, *edTransferencias, *edDevolucoes, *edRequisicoes,
      *edBaixas;
  QDoubleSpinBox *edSaldoEntradas, *edSaldoSaidas, *edValoresEstoque;
  QPushButton *btnSalvar;

  TipoMaterial tipo() const { return tipo_; }
  const RegistroModelo21 &registro() const { return registro_; }

  // Chooses a type: works the figures out and writes the file. False (with
  // the message shown) when the database or the file failed.
  bool escolheTipo(TipoMaterial tipo);
  // "Salvar": the boxes into the record, the declaration again, the file.
  bool salva();
  // Figures typed since the last time the file was written.
  bool alterado() const { return alterado_; }

  // The question "&Imprimir" asks about figures typed and not saved: "Sim"
  // saves them and prints, "Não" prints them without saving.
  static const QString kPerguntaImprimir;

protected:
  std::optional<RelatorioAnexo> monta(QString *erro) override;

private:
  void mostraRegistro();
  void recalculaQuadros();
  RegistroModelo21 registroDosQuadros() const;
  QString pastaDados() const;

  QButtonGroup *tipos_ = nullptr;
  TipoMaterial tipo_ = TipoMaterial::Nenhum;
  RegistroModelo21 registro_;
  bool alterado_ = false;
};

} // namespace tcerj
