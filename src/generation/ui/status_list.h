#pragma once
#include <QIcon>
#include <QWidget>

#include "generation/generation_run.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace tcerj {

// The panel "pnlStatus" of the generation window: a row per file of the run,
// with its status image, lines, date, size and path, and the legend of the
// images under it. A double click opens a written file in the text editor of
// KVOR.INI (DUVUD, BLOCO_NOTAS).
class ListaStatus : public QWidget {
  Q_OBJECT
public:
  explicit ListaStatus(QWidget *parent);

  // Images of the status codes ("2", "1", "0", "3") and of the legend's
  // "Não Gerado" (any other code).
  static QIcon imagemStatus(const QString &codigo);

  void limpa();
  // A row for the file being filled ("2"), made the current one.
  void inicia(const QString &arquivo);
  // The final state of the current row; nothing when no row was started.
  void conclui(const EstadoArquivo &estado);
  // The height that shows four rows and the titles.
  int alturaMinima() const;
  QTreeWidget *lista() const { return lstStatus; }

private:
  void abreArquivo(QTreeWidgetItem *item);

  QTreeWidget *lstStatus;
  QTreeWidgetItem *m_linhaAtual = nullptr;
};

} // namespace tcerj
