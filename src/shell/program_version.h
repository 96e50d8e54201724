#pragma once
#include <QString>

namespace tcerj {

// "tcerj-gerar 1.0.0.1": the line every program prints for --version.
QString linhaDeVersao(const QString &programa);

// True when the arguments ask for the version (--version, or --versao).
bool pedeVersao(int argc, char **argv);

} // namespace tcerj
