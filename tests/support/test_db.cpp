/*
 * Gives each test a fresh, empty database cheaply. bancoModelo builds one template per schema
 * text, under a file lock so that concurrent test processes build it only once. bancoNovo copies
 * that template wherever a test asks.
 */
#include "support/test_db.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <gtest/gtest.h>

namespace tcerj::test {

DatabaseLogin loginPadrao() {
  return {QStringLiteral("FSCKVOR8"), QStringLiteral("wumb")};
}

QString bancoModelo() {
  const QString pasta = QStringLiteral(TCERJ_TEST_WORK_DIR);
  QDir().mkpath(pasta);
  // The template is named by the first 12 hex digits of the SHA-1 of the schema text. A changed
  // schema gets a new file, and an unchanged one is reused by later runs.
  const QByteArray hash =
      QCryptographicHash::hash(textoDoEsquema().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  const QString modelo = pasta + QStringLiteral("/modelo-") + QString::fromLatin1(hash) + QStringLiteral(".fdb");
  QLockFile trava(modelo + QStringLiteral(".lock"));
  // With no stale time, a process waiting for the lock does not break it just because another
  // process's build is slow.
  trava.setStaleLockTime(0);
  trava.lock();
  if (!QFile::exists(modelo)) {
    // The build goes to a .novo file that is renamed when complete, so the final name never refers
    // to a half-built template.
    const QString temp = modelo + QStringLiteral(".novo");
    QString motivo;
    if (!criaBancoVazio(temp, loginPadrao(), &motivo)) {
      ADD_FAILURE() << "template database not built: " << motivo.toStdString();
      return {};
    }
    QFile::rename(temp, modelo);
  }
  return modelo;
}

QString bancoNovo(const QString &pasta, const QString &nome) {
  const QString modelo = bancoModelo();
  QDir().mkpath(pasta);
  const QString destino = QDir(pasta).filePath(nome);
  // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is removed
  // first.
  QFile::remove(destino);
  if (modelo.isEmpty() || !QFile::copy(modelo, destino)) {
    ADD_FAILURE() << "could not copy the template database to " << destino.toStdString();
    return {};
  }
  QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                | QFileDevice::ReadOther | QFileDevice::WriteOther);
  return destino;
}

} // namespace tcerj::test
