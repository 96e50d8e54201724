/*
 * Shows the save result's final message box to the user.
 */
#include "data/ui/save_message.h"

#include "platform/messages.h"

namespace tcerj {

void informaGravacao(const ResultadoGravacao &resultado, const QString &sucesso) {
  mostraMensagem(resultado.mensagemFinal(sucesso));
}

} // namespace tcerj
