#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "support/installation.h"

namespace tcerj::test {

// A folder whose disk refuses writes: full to the last byte, or read-only.
// Tests run as root, which ignores permissions, so the folder becomes a small
// file system of its own (tmpfs) holding a copy of what it held, and then is
// filled up or remounted read-only. `intactos` (names relative to the folder,
// files or subfolders) stay the real, writable ones: the database file, an
// output folder. Where this process may not mount, the file layer's simulated
// failure (TCERJ_FALHA_GRAVACAO, files directly in the folder) stands in;
// TCERJ_TESTE_SEM_MONTAGEM=1 asks for that one everywhere.
// Mounts live in a mount namespace private to the test process (see
// mountNamespacePrivate) and are undone on destruction.
class PastaComFalha {
public:
  // QuaseCheio leaves a few kilobytes free: a larger write is taken in part
  // before the disk refuses the rest.
  enum class Tipo { DiscoCheio, QuaseCheio, SomenteLeitura };
  PastaComFalha(const QString &pasta, Tipo tipo, const QStringList &intactos = {});
  ~PastaComFalha();
  PastaComFalha(const PastaComFalha &) = delete;
  PastaComFalha &operator=(const PastaComFalha &) = delete;

  // True when the disk really refuses (a mount); false when simulated.
  bool real() const { return m_real; }
  // The Portuguese words the program uses for this failure.
  QString motivoEsperado() const;

private:
  bool monta(const QStringList &intactos);
  void desmonta();

  QString m_pasta;
  Tipo m_tipo;
  bool m_real = false;
  QTemporaryDir m_lado;           // the real copies of the kept names, reachable while hidden
  QStringList m_montados;         // mount points to undo, in order
  std::unique_ptr<EnvVar> m_simulada;
};

// Moves the calling process into a mount namespace of its own, so that the
// test's mounts are seen by it and its child processes only and vanish with
// it. Call before any thread starts (a static initializer of the test file).
bool mountNamespacePrivate();

} // namespace tcerj::test
