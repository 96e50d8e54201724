#include "platform/record_writer.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/cp1252.h"
#include "platform/file_write.h"

namespace tcerj {
namespace {
constexpr qsizetype kTamanhoBuffer = 64 * 1024;
}

RecordWriter::~RecordWriter() { discard(); }

bool RecordWriter::open(const QString &caminho) {
  close();
  linhas_ = 0;
  erro_.clear();
  final_ = caminho;
  // A folder of the file's name would refuse the file only at the end, after
  // the whole layout was written beside it: refused at once, as an open of it would be.
  if (QFileInfo(caminho).isDir())
    return falha(QString::fromLocal8Bit(std::strerror(EISDIR)));
  arquivo_.setFileName(caminho + kSufixoParcial);
  // Unbuffered: our own buffer decides when bytes go out, so errors surface here.
  if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
    return falha(writeStopReason(arquivo_, arquivo_.fileName()));
  return true;
}

bool RecordWriter::write(const QString &registro) {
  if (!arquivo_.isOpen())
    return falha(QStringLiteral("the file is not open"));
  const qsizetype inicio = buffer_.size();
  acrescentaCp1252(buffer_, registro);
  const qsizetype bytes = buffer_.size() - inicio;
  if (largura_ >= 0 && bytes != largura_) {
    buffer_.truncate(inicio);
    return falha(QStringLiteral("record %1 of %2 has %3 characters, expected %4")
                     .arg(linhas_ + 1)
                     .arg(final_)
                     .arg(bytes)
                     .arg(largura_));
  }
  buffer_.append("\r\n", 2);
  ++linhas_;
  if (buffer_.size() >= kTamanhoBuffer)
    return flush();
  return true;
}

bool RecordWriter::flush() {
  if (!arquivo_.isOpen() || buffer_.isEmpty())
    return arquivo_.isOpen();
  if (const auto simulada = simulatedWriteFailure(arquivo_.fileName()))
    return falha(*simulada);
  // A nearly full disk takes part of the buffer without an error; the next
  // write of the rest is the one that tells why.
  qint64 feito = 0;
  while (feito < buffer_.size()) {
    const qint64 n = arquivo_.write(buffer_.constData() + feito, buffer_.size() - feito);
    if (n <= 0) {
      buffer_.remove(0, feito);
      return falha(writeStopReason(arquivo_, arquivo_.fileName()));
    }
    feito += n;
  }
  buffer_.truncate(0); // the allocation stays for the next records
  return true;
}

bool RecordWriter::close() {
  if (!arquivo_.isOpen())
    return true;
  bool ok = flush();
  // A network share may report a failed write only now.
  QString motivo;
  if (ok && !syncToDisk(arquivo_.handle(), &motivo))
    ok = falha(motivo);
  arquivo_.close();
  if (ok && arquivo_.error() != QFileDevice::NoError)
    ok = falha(writeStopReason(arquivo_, arquivo_.fileName()));
  buffer_.clear();
  if (ok && !replaceFile(arquivo_.fileName(), final_, &motivo))
    ok = falha(motivo);
  if (!ok)
    QFile::remove(arquivo_.fileName());
  return ok;
}

void RecordWriter::discard() {
  if (!arquivo_.isOpen())
    return;
  arquivo_.close();
  buffer_.clear();
  QFile::remove(arquivo_.fileName());
}

bool RecordWriter::falha(const QString &motivo) {
  erro_ = motivo;
  return false;
}

} // namespace tcerj
