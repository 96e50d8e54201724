#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tcerj {

// How long a lock lives without its run. The holder touches its lock files
// every `renovacao`; one untouched for `validade` belongs to a run that is gone.
//
// Ages are told by the clock of the folder's file system, never by this
// computer's: the holder stamps its file with the time the file system gives
// a file written now, and the reader compares the file's time with that same
// time, so that computers whose clocks disagree (by more than `validade`)
// neither take a live lock nor keep a dead one. `relogio` is this computer's
// clock, used only where the folder cannot be asked (tests give a wrong one).
struct PrazosTrava {
  std::chrono::milliseconds renovacao = std::chrono::minutes(2);
  std::chrono::milliseconds validade = std::chrono::minutes(30);
  std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
};

// One generation at a time per installation and per output folder.
//
// Each folder gets a lock file, TCERJGERACAO.LCK, created only where none
// exists (an exclusive create, which network shares honour where byte-range
// and flock locks are not reliable). It names the computer, the user, the
// process and the start of the run holding it. The lock is released when the
// guard goes (every end of the run, errors included); a run that crashed
// leaves its file behind, and the next run takes it over when it is stale:
//   - its process was on this computer and no longer exists, or
//   - nobody touched it for `PrazosTrava::validade` (another computer's run
//     that crashed or lost the network; also a process id reused here).
// A file whose contents cannot be read (a run that died between creating and
// writing it) counts as stale after a minute.
class TravaGeracao {
public:
  static inline const QString kNomeArquivo = QStringLiteral("TCERJGERACAO.LCK");

  // A folder that cannot take the lock file (read-only, full): the run is
  // refused, or goes on without a lock there (its own writes to that folder
  // fail and say so anyway). A lock held by another run always refuses.
  enum class SemArquivo { Recusa, Segue };

  // Locks every folder (a folder named twice is locked once), or none: on a
  // refusal the folders locked so far are released, nothing is returned and
  // `recusa` gets the message for the clerk, in Portuguese: who holds the
  // lock, or why its file could not be written (read-only folder, full disk).
  static std::optional<TravaGeracao> adquire(const QStringList &pastas, QString *recusa,
                                             const PrazosTrava &prazos = {},
                                             SemArquivo semArquivo = SemArquivo::Recusa);

  TravaGeracao(TravaGeracao &&) noexcept;
  TravaGeracao &operator=(TravaGeracao &&) noexcept;
  ~TravaGeracao();

  // Releases now, before the guard goes. Silent: a file that cannot be
  // removed is taken over by the next run as stale.
  void libera();

private:
  struct Estado;
  explicit TravaGeracao(std::unique_ptr<Estado> estado);
  std::unique_ptr<Estado> m_estado;
};

} // namespace tcerj
