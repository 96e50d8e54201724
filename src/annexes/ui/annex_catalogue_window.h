#pragma once
#include <QAbstractTableModel>
#include <QIcon>
#include <QVector>
#include <QWidget>

#include "annexes/annex_catalogue.h"

class QComboBox;
class QLabel;
class QTableView;

namespace tcerj {

class Tdm;

// The 27 annexes as the catalogue lists them: MODELO and DESCRICAO, the
// kind (Word model or report) and state (opened since the catalogue was
// shown or not) images in the first column, the rows banded #E9F3E9 (even
// positions, from 0) and white.
class ModeloCatalogoAnexos : public QAbstractTableModel {
  Q_OBJECT
public:
  static constexpr int AbertoRole = Qt::UserRole + 1;  // bool
  static constexpr int WordRole = Qt::UserRole + 2;    // bool: a Word model

  explicit ModeloCatalogoAnexos(QObject *parent = nullptr);
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  void marcaAberto(int linha);
  bool aberto(int linha) const { return m_abertos.value(linha); }

private:
  QVector<bool> m_abertos;
  QIcon m_icones[2][2]; // [word][aberto]
};

// TfrmRJ_ANEXOS: the catalogue of the annexes of deliberation 200/96, a
// working window of the main window. The user picks a reference month
// (required) and optionally an entity, then clicks an annex: a Word model is
// copied to the data folder once and opened; a report opens its window
// (annex_openers.cpp).
class TfrmRJ_ANEXOS : public QWidget {
  Q_OBJECT
public:
  explicit TfrmRJ_ANEXOS(Tdm &dm, QWidget *parent = nullptr);

  // The state the report windows read.
  int CODEMP() const { return m_codemp; }
  QString AnoATUAL() const { return m_anoAtual; }
  QString MesRef() const { return m_mesRef; }
  const PeriodoMes &periodo() const { return m_periodo; }

  // A click on the annex of the row.
  void abreAnexo(int linha);
  const ModeloCatalogoAnexos &modelo() const { return *m_modelo; }

protected:
  void showEvent(QShowEvent *ev) override;

private:
  void carrega();
  void entidadeEscolhida();

  Tdm &m_dm;
  bool m_carregado = false;
  int m_codemp = 0;
  QString m_anoAtual;
  QString m_mesRef;
  PeriodoMes m_periodo;

  QComboBox *cboMes;
  QComboBox *cboEmpresa;
  QLabel *lblDeliberacao;
  QTableView *lstAnexos;
  ModeloCatalogoAnexos *m_modelo;
};

} // namespace tcerj
