#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace tcerj {

// Writes a court text file one record at a time: each record in code page 1252
// ("?" for what 1252 cannot hold) followed by CR LF, the last one included.
// The records go to a file beside the final one (its name + kSufixoParcial),
// and only close() gives it the final name, once every record reached the
// disk: an interruption at any moment (a cancel, an error, the process killed,
// the machine off) leaves the file of that name exactly as it was, or whole.
class RecordWriter {
public:
  RecordWriter() = default;
  ~RecordWriter();
  RecordWriter(const RecordWriter &) = delete;
  RecordWriter &operator=(const RecordWriter &) = delete;

  // The partial file's name is the final one with this added.
  static inline const QString kSufixoParcial = QStringLiteral(".parcial");

  // Starts the file `caminho` (closing one that is open, as close() does).
  // False with errorString() on failure.
  bool open(const QString &caminho);
  bool isOpen() const { return arquivo_.isOpen(); }
  QString path() const { return final_; }

  // Records of another width are refused (a layout whose widths are wrong must
  // not reach the court); -1, the default, checks nothing. Width is counted in
  // characters, which is bytes in the file.
  void setRecordWidth(int largura) { largura_ = largura; }

  // Appends one record and its CR LF. The record must already be fitted to its
  // fields (see fitFields). False when the writer is not open or the width is
  // wrong (nothing of the record is written), or when the file refuses the data.
  bool write(const QString &registro);

  // Pushes the buffered records to the partial file.
  bool flush();
  // Flushes, makes sure the data reached the disk, closes, and gives the file
  // its final name, replacing the one there; the count of lines stays
  // readable. False when the file did not take everything or could not take
  // its name: the partial file is gone and the final one is as it was.
  bool close();
  // Gives the file up: the partial file is deleted, the final one untouched.
  // What a writer destroyed while open does.
  void discard();

  // Records written since open(), the ones still in the buffer included.
  qint64 lineCount() const { return linhas_; }
  QString errorString() const { return erro_; }

private:
  bool falha(const QString &motivo);

  QFile arquivo_; // the partial file
  QString final_;
  QByteArray buffer_;
  qint64 linhas_ = 0;
  int largura_ = -1;
  QString erro_;
};

} // namespace tcerj
