#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <memory>
#include <optional>

class QSaveFile;

namespace tcerj {

// Every file of the program's own (INI keys, XML data packets, reports saved
// from the preview) is written through here: whole or not at all.

// Replaces `caminho` with `conteudo`: the bytes go to a temporary file beside
// it, every write is checked, the data are pushed to the disk, and only then
// does the temporary take the original's place. On failure the original is
// left exactly as it was and `erro` says, in Portuguese, what failed and where.
bool writeFileWhole(const QString &caminho, const QByteArray &conteudo, QString *erro = nullptr);

// The same for a file too large to be made in memory first: written in parts
// as they are made, to a temporary file beside it that takes the original's
// place only at commit(). A part the disk refuses is remembered and commit()
// fails with its reason; an object destroyed without commit() leaves the
// original as it was.
class FileWrittenWhole {
public:
  explicit FileWrittenWhole(const QString &caminho);
  ~FileWrittenWhole();
  FileWrittenWhole(const FileWrittenWhole &) = delete;
  FileWrittenWhole &operator=(const FileWrittenWhole &) = delete;
  // False once a part has failed (the file will not be committed).
  bool write(const QByteArray &parte);
  bool commit(QString *erro = nullptr);

private:
  QString caminho_;
  QString motivo_; // why the file cannot be committed
  std::unique_ptr<QSaveFile> arquivo_;
};

// "Não foi possível gravar o arquivo NAME na pasta FOLDER: REASON" with the
// reason of fileErrorReason.
QString writeFailureMessage(const QString &caminho, const QString &motivoDoSistema);

// The reason of a failed file operation for the user: the system's own text
// (as Qt reports it) preceded by its meaning in Portuguese when it is one we
// know (disk full, read-only folder, access denied...).
QString fileErrorReason(const QString &motivoDoSistema);

// A failure that the environment variable TCERJ_FALHA_GRAVACAO asks for, for
// writes of files directly in a folder: "ENOSPC:/folder" (disk full) or
// "EROFS:/folder" (read-only), several separated by ";". Tests use it where they cannot make
// a full or read-only disk for real. Returns the system's text of the error.
std::optional<QString> simulatedWriteFailure(const QString &caminho);

// Why a write to `arquivo` (open, at `caminho`) stopped: its error, or, when
// the device reports none (a write the disk took only in part ends without an
// error of its own, which Qt words "Unknown error"), what the disk says: no
// room left, or a write cut short.
QString writeStopReason(const QFileDevice &arquivo, const QString &caminho);

// Gives `origem` the name `destino`, replacing a file of that name in one
// step (both in the same folder). False with the system's text in `motivo`.
bool replaceFile(const QString &origem, const QString &destino, QString *motivo);

// Pushes what was written to `handle` (an open file's descriptor) to the disk,
// so that a failure the system reports late (network shares) is seen now.
// False with the system's text in `motivo`.
bool syncToDisk(int handle, QString *motivo);

} // namespace tcerj
