#pragma once
// The text box " Tendo em vista:" of model 17 (the definitive disposal term),
// kept between sessions in TCERJMODELO17.txt of the data folder.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tcerj {

inline const QString kArquivoModelo17 = QStringLiteral("TCERJMODELO17.txt");

// One line a line of the box, code page 1252, CR LF. A missing file gives no
// lines; `erro` is set only when the file exists and cannot be read.
QStringList leTextoModelo17(const QString &pastaDados, QString *erro = nullptr);
// Replaces the file whole, or leaves it as it was and says why.
bool gravaTextoModelo17(const QString &pastaDados, const QStringList &linhas, QString *erro = nullptr);

// The same on the file's bytes.
QStringList linhasTextoModelo17(const QByteArray &conteudo);
QByteArray conteudoTextoModelo17(const QStringList &linhas);

} // namespace tcerj
