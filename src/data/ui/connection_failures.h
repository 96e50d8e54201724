#pragma once

namespace tcerj {

class ConexaoCompartilhada;

// Shows, oldest first, the failures the shared connection kept since they
// were last shown (the fatal message of an unreachable database, the
// engine's reasons), each once.
void mostraFalhasDaConexao(ConexaoCompartilhada &dm);

// Opens the connection when it is not open yet; when it cannot be, shows why
// and returns false.
bool conectaOuMostra(ConexaoCompartilhada &dm);

} // namespace tcerj
