#pragma once
#include <QString>
#include <optional>

namespace tcerj {

// True for the empty text or one made only of spaces; tabs and other blanks
// count as content.
bool EM_BRANCO(const QString &texto);
// The last N characters of the text (all of it when it is not longer).
QString DIREITA(const QString &texto, int quantidade);
// N copies of the character; empty for N of 0 or less.
QString REPLICA(int quantidade, QChar caractere);

// Deletes every ordinary file (not hidden, not special, not a folder) of the
// mask's folder whose name matches the mask's wildcards, ignoring case as the
// Windows file system does; "*.*" matches names without an extension too.
// Returns how many files were deleted.
int APAGA_ARQUIVOS(const QString &mascara);

// The last day (28 to 31) of the month; 0 when the month or year is not one.
int ULTIMO_DIA(int mes, int ano);
// The Portuguese month name for "1" to "12" ("Janeiro" ... "Dezembro"); the
// empty text for any other integer; nullopt when the text is not an integer,
// which the caller reports as a conversion error.
std::optional<QString> NOME_MES(const QString &mes);

// The program's version, major.minor.release.build, as the build stamps it.
QString VERSAO_PROGRAMA();

} // namespace tcerj
