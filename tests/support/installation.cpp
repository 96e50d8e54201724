/*
 * Builds a throwaway local installation for tests. EnvVar sets or unsets an environment variable
 * and puts back its earlier state when destroyed. Instalacao points TCERJ_HOME and TCERJ_REGISTRO
 * at a temporary folder, creates KVOR_8 with ARQ2010 and TABDEF, writes KVOR.INI and, unless told
 * not to, copies a fresh database into ARQ2010.
 */
#include "support/installation.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "support/test_db.h"

namespace tcerj::test {

EnvVar::EnvVar(const char *nome, const QString &valor)
    : m_nome(nome), m_antes(qgetenv(nome)), m_existia(qEnvironmentVariableIsSet(nome)) {
  // A null QString unsets the variable, while an empty non-null one sets it to an empty value.
  if (valor.isNull())
    qunsetenv(nome);
  else
    qputenv(nome, valor.toUtf8());
}

EnvVar::~EnvVar() {
  if (m_existia)
    qputenv(m_nome.constData(), m_antes);
  else
    qunsetenv(m_nome.constData());
}

namespace {
QString comBarra(const QString &p) { return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/'); }
} // namespace

Instalacao::Instalacao(bool comBanco)
    : m_pasta(comBarra(m_dir.path())), m_home("TCERJ_HOME", m_pasta),
      m_registro("TCERJ_REGISTRO", m_pasta + QStringLiteral("registro.ini")) {
  QDir().mkpath(raizKvor() + QStringLiteral("ARQ2010"));
  QDir().mkpath(raizKvor() + QStringLiteral("TABDEF"));
  escreveKvorIni(kvorIniPadrao());
  if (comBanco)
    bancoNovo(raizKvor() + QStringLiteral("ARQ2010"));
}

QByteArray Instalacao::kvorIniPadrao(const QByteArray &extra) const {
  return "[KVOR]\r\nANO=2010\r\nAno=2010\r\nTERMINAL_SERVICES=N\r\nServidor=\r\n"
         "Caminho_Base_Dados=" + raizKvor().toUtf8() + "\r\n" + extra;
}

void Instalacao::escreveKvorIni(const QByteArray &conteudo) const {
  QFile f(kvorIni());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(conteudo);
}

} // namespace tcerj::test
