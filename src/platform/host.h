#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace tcerj {

// The program's folder, ending with "/": the executable's folder, unless the
// environment variable TCERJ_HOME names another (the demo and the tests).
QString pastaPrograma();

// Turns a Windows-style folder or file text of the configuration rules into a
// path of this host. On Windows it is the text itself; elsewhere backslashes
// become slashes.
QString caminhoHost(const QString &textoWindows);

// Starts a program without waiting for it, with its window shown normally.
// The command line is split like a shell would (quotes group words). Returns
// true when the process was created.
bool EXECUTA_PROGRAMA(const QString &linhaDeComando);

// What EXECUTA_PROGRAMA uses to start the split command line; tests put a
// recorder here to see what would be started. An empty function restores
// the real start.
using IniciadorDeProgramas = std::function<bool(const QString &programa, const QStringList &argumentos)>;
void setIniciadorDeProgramas(IniciadorDeProgramas iniciador);

// Opens a document for editing in a visible window, without waiting: with
// the program named in `programa` (a path or a command line; the document is
// its last argument); otherwise, on Windows, Microsoft Word when it is
// installed; otherwise the program the desktop opens the file with. Starts go
// through the same starter as EXECUTA_PROGRAMA. False with the reason in
// Portuguese when nothing could be started.
bool abreDocumento(const QString &arquivo, const QString &programa, QString *motivo = nullptr);

// The current user's registry values (key "Software\KVOR8" and the like).
// Windows keeps them in the registry; other hosts in the user's settings
// folder. The environment variable TCERJ_REGISTRO may name an INI file that
// stands in for the store (tests, demo).
QString leRegistroUsuario(const QString &chave, const QString &valor);
void gravaRegistroUsuario(const QString &chave, const QString &valor, const QString &dado);

// The library that serves the process's memory (malloc), by its file name
// ("libjemalloc.so.2" where the build links jemalloc); "sistema" where it
// cannot be told. For the benchmarks' figures and the tests.
QString alocadorDeMemoria();

// This computer's network name, as other machines on a shared folder see it.
QString nomeComputador();

// The name the current user logged in with; empty when the host cannot tell.
QString nomeUsuario();

// Whether a process with this id runs on this computer now. A process that
// exists but belongs to another user counts as running.
bool processoExiste(qint64 pid);

} // namespace tcerj
