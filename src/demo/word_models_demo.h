#pragma once
#include <QString>
#include <QStringList>

namespace tcerj::demo {

// File names of the Word models that the annex catalogue opens from the
// "rj" subfolder of TABDEF.
QStringList nomesDosModelosWord();

// The demo's own model documents: small RTF texts (which Word opens whatever
// the extension) with the model's title and blanks to fill in, in code page
// 1252. Writes every model into `pastaRj`, which must exist.
QByteArray documentoDoModelo(const QString &arquivo, const QString &municipio);
bool escreveModelosWord(const QString &pastaRj, const QString &municipio, QString *motivo);

} // namespace tcerj::demo
