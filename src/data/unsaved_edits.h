#pragma once
#include <QString>

#include "platform/message_types.h"

namespace tcerj {

// The question every window asks before input that was typed and not saved
// goes (Esc, "&Voltar", the close button, the program closing): "Sim"
// discards it, "Não" keeps the window open with what was typed, and is the
// answer of Enter and Esc. A window whose own question exists passes its text.
inline const QString kPerguntaDescartar =
    QStringLiteral("Há alterações não salvas nesta janela.\n\nDescartar o que foi digitado?");

inline Message perguntaDescartar(const QString &texto = kPerguntaDescartar) {
  return Message{MessageIcon::Question, kCaptionAtencao, texto, MessageAnswer::No};
}

} // namespace tcerj
