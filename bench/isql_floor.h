#pragma once
// What the benchmarks share: the connection to the installation they measure,
// and the floor, the database's own client (isql-fb, or TCERJ_ISQL) running a
// script of queries with every row fetched and the output discarded, by the
// clock and in processor time.
#include <QString>
#include <QStringList>
#include <memory>
#include <sys/resource.h>

#include "platform/database_builder.h"
#include "platform/messages.h"
#include "shell/data_module.h"

namespace tcerj::bench {

// Answers every message without showing it: a benchmark runs unattended.
class Silencio final : public MessagePresenter {
  MessageAnswer present(const Message &) override { return MessageAnswer::Ok; }
};

// The data module connected to the installation of TCERJ_HOME, messages
// silenced; nullptr, with how to build a large demo on standard error, when
// there is none.
std::unique_ptr<Tdm> conectaInstalacao();

// Processor time (user and system) of this process (RUSAGE_SELF) or of its
// finished children (RUSAGE_CHILDREN), ms. On a machine shared with other
// work the clock swings with the load; this does not.
double cpuMs(int quem);

struct Tempo {
  double parede = -1; // wall clock, ms; -1: isql failed
  double cpu = -1;    // isql's processor time, ms
};

// isql running `script` on `banco` with the program's login. Embedded access
// takes no password; a server's is handed to isql in its environment
// (ISC_PASSWORD), never on its command line, where any user of the machine
// could read it.
Tempo tempoIsql(const QString &banco, const DatabaseLogin &login, const QString &script);

// A script for isql: the queries in order, without headings, stopping at the
// first error.
bool gravaScript(const QString &arquivo, const QStringList &consultas);

} // namespace tcerj::bench
