/*
 * Builds the version line printed for --version and detects that request by scanning every
 * argument after the program's own name.
 */
#include "shell/program_version.h"

#include <cstring>

#include "formatting/general_functions.h"

namespace tcerj {

QString linhaDeVersao(const QString &programa) { return programa + QLatin1Char(' ') + VERSAO_PROGRAMA(); }

bool pedeVersao(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "--versao") == 0)
      return true;
  return false;
}

} // namespace tcerj
