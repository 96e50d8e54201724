#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tcerj::test {

// Sets an environment variable for the lifetime of the object.
class EnvVar {
public:
  EnvVar(const char *nome, const QString &valor);
  ~EnvVar();
  EnvVar(const EnvVar &) = delete;
  EnvVar &operator=(const EnvVar &) = delete;

private:
  QByteArray m_nome;
  QByteArray m_antes;
  bool m_existia;
};

// A local installation in a temporary program folder (TCERJ_HOME): KVOR.INI of
// section KVOR pointing at <pasta>/KVOR_8/, and, on request, an empty database
// KVOR_8/ARQ2010/KVOR2010.FDB.
class Instalacao {
public:
  explicit Instalacao(bool comBanco = true);
  const QString &pasta() const { return m_pasta; }       // ends with "/"
  QString raizKvor() const { return m_pasta + QStringLiteral("KVOR_8/"); }
  QString arquivoBanco() const { return raizKvor() + QStringLiteral("ARQ2010/KVOR2010.FDB"); }
  QString kvorIni() const { return m_pasta + QStringLiteral("KVOR.INI"); }
  void escreveKvorIni(const QByteArray &conteudo) const;
  // The usual KVOR.INI of a local installation, plus extra lines at the end.
  QByteArray kvorIniPadrao(const QByteArray &extra = {}) const;

private:
  QTemporaryDir m_dir;
  QString m_pasta;
  EnvVar m_home;
  EnvVar m_registro;
};

} // namespace tcerj::test
