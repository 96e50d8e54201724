#pragma once
#include <QString>

namespace tcerj {

// The key of section DUVUD (program folder's KVOR.INI) naming the program
// that opens the court's Word models; empty: Word on Windows, else the
// desktop's program for the file.
inline const QString kChaveEditorModelos = QStringLiteral("EDITOR_MODELOS");

inline const QString kMensagemModeloAusente =
    QStringLiteral("Arquivo Não encontrado, Efetue uma Atualização do Módulo: \"KVOR - Auxiliares (Tabdef)\"!");

struct AberturaModelo {
  enum Situacao {
    Aberto,        // the copy was handed to the editor
    ModeloAusente, // the tables folder lacks the model: nothing copied
    FalhaCopia,    // the copy could not be made (mensagem says why)
    FalhaEditor,   // the copy is there but no editor started (mensagem says why)
  };
  Situacao situacao = Aberto;
  QString copia;        // the data folder's copy
  bool copiada = false; // copied now (first opening)
  QString mensagem;     // in Portuguese, for every situation but Aberto
};

// AbrirWord: the model `arquivo` of the tables folder's "rj" subfolder is
// copied once to the data folder's "rj" subfolder (an existing copy, which the
// user may have edited, is never replaced), and the copy is opened in a
// visible editor (`editor`: a program or command line; empty, see
// kChaveEditorModelos). The folders are host paths ending with "/".
AberturaModelo abreModeloWord(const QString &pastaTabelas, const QString &pastaDados, const QString &arquivo,
                              const QString &editor);
// The same over the installation's folders ("TD" and "D") and the key
// EDITOR_MODELOS.
AberturaModelo AbrirWord(const QString &arquivo);

} // namespace tcerj
