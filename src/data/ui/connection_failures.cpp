/*
 * Shows the shared connection's kept failures, and opens the connection and then reports what
 * failed.
 */
#include "data/ui/connection_failures.h"

#include "data/shared_connection.h"
#include "platform/messages.h"

namespace tcerj {

void mostraFalhasDaConexao(ConexaoCompartilhada &dm) { mostraMensagens(dm.tomaFalhas()); }

bool conectaOuMostra(ConexaoCompartilhada &dm) {
  const bool ok = dm.conecta();
  mostraFalhasDaConexao(dm);
  return ok;
}

} // namespace tcerj
