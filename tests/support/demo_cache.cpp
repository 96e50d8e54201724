/*
 * Builds the demo installation once for each key and hands each caller a copy of its own.
 * copiaDemo names a model folder from the scale and a hash key. Under a file lock, it builds the
 * model if the folder is missing. It then copies the model into the destination, rewrites KVOR.INI
 * for the new folder and opens up the database file's permissions. The lock makes concurrent test
 * processes wait while one of them builds, and the copying happens after the lock is released.
 */
#include "support/demo_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "platform/database_builder.h"

namespace tcerj::test {
namespace {

// The demo's content depends on the schema and on the core library's code.
QString chaveDaDemo() {
  // The key hashes the schema text and the core library file's size and modification time.
  // Rebuilding the library therefore yields a new key and a new model folder. Only the first 12
  // hex characters are kept.
  QCryptographicHash h(QCryptographicHash::Sha1);
  h.addData(textoDoEsquema().toUtf8());
  const QFileInfo lib(QStringLiteral(TCERJ_CORE_LIB));
  h.addData(QByteArray::number(lib.size()));
  h.addData(QByteArray::number(lib.lastModified().toMSecsSinceEpoch()));
  return QString::fromLatin1(h.result().toHex().left(12));
}

bool copiaPasta(const QString &de, const QString &para, QString *motivo) {
  QDirIterator it(de, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  if (!QDir().mkpath(para)) {
    *motivo = QStringLiteral("não foi possível criar %1").arg(para);
    return false;
  }
  while (it.hasNext()) {
    const QString origem = it.next();
    // The target path swaps the source prefix for the destination. For example, with de
    // "/w/demo1-abc", the entry "/w/demo1-abc/KVOR_8/x" becomes para + "/KVOR_8/x".
    const QString alvo = para + origem.mid(de.size());
    if (it.fileInfo().isDir()) {
      if (!QDir().mkpath(alvo)) {
        *motivo = QStringLiteral("não foi possível criar %1").arg(alvo);
        return false;
      }
    } else if (!QFile::copy(origem, alvo)) {
      *motivo = QStringLiteral("não foi possível copiar %1").arg(origem);
      return false;
    }
  }
  return true;
}

} // namespace

bool copiaDemo(const QString &destino, demo::ResumoDemo *resumo, QString *motivo, int escala) {
  QString semMotivo;
  if (!motivo)
    motivo = &semMotivo;
  const QString pasta = QStringLiteral(TCERJ_TEST_WORK_DIR);
  QDir().mkpath(pasta);
  // For example, scale 1 gives "<work dir>/demo1-<12 hex chars>", so each scale and code version
  // has its own model.
  const QString modelo = pasta + QStringLiteral("/demo%1-").arg(escala) + chaveDaDemo();
  {
    QLockFile trava(modelo + QStringLiteral(".lock"));
    // A stale time of 0 keeps another process from taking over the lock just because a long build
    // has held it for a while.
    trava.setStaleLockTime(0);
    trava.lock();
    // The folder's existence marks a finished build, so a process that waited on the lock skips
    // building.
    if (!QFileInfo(modelo).isDir()) {
      demo::OpcoesDemo opcoes;
      opcoes.destino = modelo;
      opcoes.substituir = true;
      opcoes.escala = escala;
      if (!demo::criaInstalacaoDemo(opcoes, nullptr, motivo))
        return false;
    }
  }
  // The absolute, cleaned path is written into KVOR.INI and into the summary, so it must not
  // depend on the current directory.
  const QString alvo = QDir::cleanPath(QDir(destino).absolutePath());
  if (!copiaPasta(modelo, alvo, motivo))
    return false;
  // KVOR.INI names its own folder.
  QFile ini(alvo + QStringLiteral("/KVOR.INI"));
  if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(demo::textoKvorIni(alvo)) < 0) {
    *motivo = QStringLiteral("não foi possível gravar %1").arg(ini.fileName());
    return false;
  }
  ini.close();
  QFile::setPermissions(alvo + QStringLiteral("/KVOR_8/ARQ2010/KVOR2010.FDB"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                            | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
  // resumo is optional; the copy and the INI are done either way.
  if (resumo) {
    resumo->destino = alvo;
    resumo->banco = alvo + QStringLiteral("/KVOR_8/ARQ2010/KVOR2010.FDB");
  }
  return true;
}

} // namespace tcerj::test
