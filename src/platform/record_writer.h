#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace tcerj {

// Writes a court text file one record at a time: each record in code page 1252
// ("?" for what 1252 cannot hold) followed by CR LF, the last one included.
// Writes are buffered, and whatever was written reaches the disk on close(), on
// destruction and before any error is returned, so that a cancelled or failed
// run keeps the records it produced. The file is written in place as the run
// goes, not through a temporary that a failure would throw away.
class RecordWriter {
public:
  RecordWriter() = default;
  ~RecordWriter();
  RecordWriter(const RecordWriter &) = delete;
  RecordWriter &operator=(const RecordWriter &) = delete;

  // Creates the file, or empties an existing one. False with errorString() on failure.
  bool open(const QString &caminho);
  bool isOpen() const { return arquivo_.isOpen(); }
  QString path() const { return arquivo_.fileName(); }

  // Records of another width are refused (a layout whose widths are wrong must
  // not reach the court); -1, the default, checks nothing. Width is counted in
  // characters, which is bytes in the file.
  void setRecordWidth(int largura) { largura_ = largura; }

  // Appends one record and its CR LF. The record must already be fitted to its
  // fields (see fitFields). False when the writer is not open or the width is
  // wrong (nothing of the record is written), or when the file refuses the data.
  bool write(const QString &registro);

  // Pushes the buffered records to the file.
  bool flush();
  // Flushes, makes sure the data reached the disk, and closes; the count of
  // lines stays readable. False when the file did not take everything: the
  // caller must not count it as written.
  bool close();

  // Records written since open(), the ones still in the buffer included.
  qint64 lineCount() const { return linhas_; }
  QString errorString() const { return erro_; }

private:
  bool falha(const QString &motivo);

  QFile arquivo_;
  QByteArray buffer_;
  qint64 linhas_ = 0;
  int largura_ = -1;
  QString erro_;
};

} // namespace tcerj
