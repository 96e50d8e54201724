#include "platform/file_write.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tcerj {
namespace {

struct Significado {
  int codigo;
  const char *texto;
  const char *ingles; // Qt's own wording, which it translates (pt_BR) instead of asking the system
};

// The failures a clerk meets when saving, in the words of the office.
const Significado kSignificados[] = {
    {ENOSPC, "não há espaço livre no disco", "No space left on device"},
#ifdef EDQUOT
    {EDQUOT, "a cota de espaço em disco do usuário acabou", nullptr},
#endif
    {EROFS, "a pasta está protegida contra gravação (somente leitura)", nullptr},
    {EACCES, "acesso negado à pasta ou ao arquivo", "Permission denied"},
    {EPERM, "a operação não é permitida neste arquivo", nullptr},
    {EIO, "erro de leitura ou gravação no disco", nullptr},
    {ENOENT, "a pasta não existe", "No such file or directory"},
    {ENOTDIR, "o caminho não é uma pasta", nullptr},
    {EISDIR, "já existe uma pasta com esse nome", nullptr},
    {EFBIG, "o arquivo passou do tamanho permitido", nullptr},
    {EBUSY, "o arquivo está em uso por outro programa", nullptr},
    {ETXTBSY, "o arquivo está em uso por outro programa", nullptr},
    {EMFILE, "há arquivos demais abertos", "Too many open files"},
};

QString textoDoSistema(int codigo) { return QString::fromLocal8Bit(std::strerror(codigo)); }

// Qt words a refused existing file as "not writable"; the system knows why.
QString motivoDeAbertura(const QString &caminho, const QString &motivoQt) {
#ifndef Q_OS_WIN
  const QFileInfo f(caminho);
  const QByteArray alvo = QFile::encodeName(f.exists() ? f.absoluteFilePath() : f.absolutePath());
  if (::access(alvo.constData(), W_OK) != 0)
    return textoDoSistema(errno);
#else
  Q_UNUSED(caminho);
#endif
  return motivoQt;
}

} // namespace

QString fileErrorReason(const QString &motivoDoSistema) {
  const QString motivo = motivoDoSistema.trimmed();
  for (const Significado &s : kSignificados) {
    QStringList formas = {textoDoSistema(s.codigo)};
    if (s.ingles)
      formas << QString::fromLatin1(s.ingles) << QCoreApplication::translate("QIODevice", s.ingles);
    for (const QString &forma : std::as_const(formas))
      if (!forma.isEmpty() && motivo.contains(forma, Qt::CaseInsensitive))
        return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(s.texto), motivo);
  }
  // Qt's words for an error it did not get from the system say nothing to the clerk.
  if (motivo.isEmpty() || motivo == QLatin1String("Unknown error")
      || motivo == QCoreApplication::translate("QIODevice", "Unknown error"))
    return QStringLiteral("o sistema não informou o motivo");
  return motivo;
}

QString writeFailureMessage(const QString &caminho, const QString &motivoDoSistema) {
  const QFileInfo f(caminho);
  return QStringLiteral("Não foi possível gravar o arquivo %1 na pasta %2: %3")
      .arg(f.fileName(), QDir::toNativeSeparators(f.absolutePath()), fileErrorReason(motivoDoSistema));
}

QString writeStopReason(const QFileDevice &arquivo, const QString &caminho) {
  const QString qt = arquivo.errorString();
  const bool semMotivo = arquivo.error() == QFileDevice::NoError || qt.isEmpty()
                         || qt == QLatin1String("Unknown error")
                         || qt == QCoreApplication::translate("QIODevice", "Unknown error");
  if (!semMotivo)
    return qt;
  const QStorageInfo disco(QFileInfo(caminho).absolutePath());
  if (disco.isValid() && disco.bytesAvailable() <= 0)
    return textoDoSistema(ENOSPC);
  if (disco.isValid() && disco.isReadOnly())
    return textoDoSistema(EROFS);
  return QStringLiteral("o disco aceitou só uma parte dos dados (gravação interrompida)");
}

std::optional<QString> simulatedWriteFailure(const QString &caminho) {
  const QString pedido = qEnvironmentVariable("TCERJ_FALHA_GRAVACAO");
  if (pedido.isEmpty())
    return std::nullopt;
  const QString pastaDoArquivo = QDir::cleanPath(QFileInfo(caminho).absolutePath());
  for (const QString &item : pedido.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype doisPontos = item.indexOf(QLatin1Char(':'));
    if (doisPontos <= 0)
      continue;
    const QString tipo = item.left(doisPontos);
    const QString pasta = QDir::cleanPath(QFileInfo(item.mid(doisPontos + 1)).absoluteFilePath());
    if (pastaDoArquivo != pasta)
      continue;
    if (tipo == QLatin1String("ENOSPC"))
      return textoDoSistema(ENOSPC);
    if (tipo == QLatin1String("EROFS"))
      return textoDoSistema(EROFS);
  }
  return std::nullopt;
}

bool syncToDisk(int handle, QString *motivo) {
  if (handle < 0)
    return true;
#ifdef Q_OS_WIN
  const int r = ::_commit(handle);
#else
  const int r = ::fsync(handle);
#endif
  if (r == 0)
    return true;
  const int e = errno;
  // Some files and file systems cannot be synced at all; that is no failure of the data.
  if (e == EINVAL || e == EROFS)
    return true;
  if (motivo)
    *motivo = textoDoSistema(e);
  return false;
}

FileWrittenWhole::FileWrittenWhole(const QString &caminho) : caminho_(caminho) {
  if (const auto simulada = simulatedWriteFailure(caminho)) {
    motivo_ = *simulada;
    return;
  }
  arquivo_ = std::make_unique<QSaveFile>(caminho);
  // Unbuffered: a write the disk refuses fails here, not later at commit,
  // where a buffered failure would go unseen and an empty file would win.
  if (!arquivo_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    motivo_ = motivoDeAbertura(caminho, arquivo_->errorString());
    arquivo_.reset();
  }
}

FileWrittenWhole::~FileWrittenWhole() {
  if (arquivo_)
    arquivo_->cancelWriting();
}

bool FileWrittenWhole::write(const QByteArray &parte) {
  if (!arquivo_)
    return false;
  qint64 feito = 0;
  while (feito < parte.size()) {
    const qint64 n = arquivo_->write(parte.constData() + feito, parte.size() - feito);
    if (n <= 0) {
      motivo_ = writeStopReason(*arquivo_, caminho_);
      arquivo_->cancelWriting();
      arquivo_.reset();
      return false;
    }
    feito += n;
  }
  return true;
}

bool FileWrittenWhole::commit(QString *erro) {
  auto falha = [&](const QString &motivo) {
    if (erro)
      *erro = writeFailureMessage(caminho_, motivo);
    return false;
  };
  if (!arquivo_)
    return falha(motivo_);
  const auto arquivo = std::move(arquivo_);
  QString motivo;
  if (!syncToDisk(arquivo->handle(), &motivo)) {
    arquivo->cancelWriting();
    return falha(motivo);
  }
  if (!arquivo->commit())
    return falha(writeStopReason(*arquivo, caminho_));
  return true;
}

bool writeFileWhole(const QString &caminho, const QByteArray &conteudo, QString *erro) {
  FileWrittenWhole f(caminho);
  f.write(conteudo);
  return f.commit(erro);
}

bool replaceFile(const QString &origem, const QString &destino, QString *motivo) {
  std::error_code e;
  // On every host this replaces the destination in one step: a reader sees the
  // old file or the new one, never a mix or none.
  std::filesystem::rename(QFile::encodeName(origem).toStdString(), QFile::encodeName(destino).toStdString(), e);
  if (e) {
    if (motivo)
      *motivo = QString::fromLocal8Bit(e.message());
    return false;
  }
#ifndef Q_OS_WIN
  // The new name is the folder's data: synced too, so that a power failure
  // does not bring the old file back after the run said it wrote the new one.
  const QByteArray pasta = QFile::encodeName(QFileInfo(destino).absolutePath());
  const int d = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
#endif
  return true;
}

} // namespace tcerj
