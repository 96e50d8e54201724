#pragma once
#include <QString>

#include "platform/database_builder.h"

namespace tcerj {

inline const QString kArquivoKvorIni = QStringLiteral("KVOR.INI");

// Folder (host path, ending with a separator) in which `nome` is read: the
// program's folder, or the user's private copy when TERMINAL_SERVICES is "S".
QString PASTA_CONFIGURACAO(const QString &nome);
// The private folder text for an APPDATA value (empty when APPDATA is empty).
QString pastaPrivada(const QString &appdata);

// The keys of section KVOR that decide the folders.
struct ConfiguracaoKvor {
  QString ano;
  QString servidor;
  QString soServidor = QStringLiteral("WINDOWS");
  QString caminhoBaseDados;
  QString diretorioServidor;
  QString diretorioServidorTabdef;
};
ConfiguracaoKvor leConfiguracaoKvor(); // from the configuration folder's KVOR.INI

// Folder of a kind ("D" data, "B" database, "TD" shared tables) as the
// accounting system writes it: a Windows-style text ending with a separator,
// or, for "B" of a server installation, the server's host:path form.
QString devolveCaminho(const QString &tipo, const ConfiguracaoKvor &config);
QString DEVOLVE_CAMINHO(const QString &tipo); // reads KVOR.INI on every call

// DEVOLVE_CAMINHO of a folder kind as a path of this host ("D", "TD").
QString pastaHost(const QString &tipo);

// The database name the client opens for `arquivo` in the folder of `tipo`:
// the host path of a local installation, the host:path of a server one.
QString nomeDoBanco(const QString &arquivo, const QString &tipo = QStringLiteral("B"));

// "KVOR" + ANO + ".FDB", ANO from the program folder's KVOR.INI.
QString arquivoDoBanco();

// The database login: keys USUARIO_BANCO and SENHA_BANCO of section DUVUD in
// the program folder's KVOR.INI, defaulting to the accounting system's login.
DatabaseLogin loginDoBanco();

// The program folder's KVOR.INI (the system's own keys live there).
QString iniDoPrograma();

} // namespace tcerj
