#pragma once
#include <QByteArray>
#include <QString>

namespace tcerj {

// Windows code page 1252, the single-byte text of the court files and of the
// accounting system's INI files. Qt 6 has no such codec without ICU.

// Each character becomes one byte; a character that 1252 cannot hold becomes "?".
QByteArray paraCp1252(const QString &texto);
// The same, appended to `saida` (a writer's buffer) without a copy of its own.
void acrescentaCp1252(QByteArray &saida, const QString &texto);
// Every byte has a character; the five bytes 1252 leaves undefined map to the
// control character of the same number, as Windows does.
QString deCp1252(const QByteArray &bytes);

// The text with every control character (0x00 to 0x1F and 0x7F: tabs, line
// breaks, what a paste from another program brings) turned into a space: a
// line of a court file or an INI value holds printable text only, at the
// same width.
QString semControles(QString texto);

} // namespace tcerj
