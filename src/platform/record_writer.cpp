#include "platform/record_writer.h"

#include "platform/cp1252.h"
#include "platform/file_write.h"

namespace tcerj {
namespace {
constexpr qsizetype kTamanhoBuffer = 64 * 1024;
}

RecordWriter::~RecordWriter() { close(); }

bool RecordWriter::open(const QString &caminho) {
  close();
  linhas_ = 0;
  erro_.clear();
  arquivo_.setFileName(caminho);
  // Unbuffered: our own buffer decides when bytes go out, so errors surface here.
  if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
    return falha(arquivo_.errorString());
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
                     .arg(arquivo_.fileName())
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
  const qint64 escritos = arquivo_.write(buffer_);
  if (escritos != buffer_.size()) {
    buffer_.remove(0, escritos < 0 ? 0 : escritos);
    return falha(arquivo_.errorString());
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
    ok = falha(arquivo_.errorString());
  buffer_.clear();
  return ok;
}

bool RecordWriter::falha(const QString &motivo) {
  erro_ = motivo;
  return false;
}

} // namespace tcerj
