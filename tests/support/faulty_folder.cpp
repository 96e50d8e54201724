/*
 * Makes a folder refuse writes for as long as a PastaComFalha lives. The constructor tries a real
 * failure through monta, which only does anything on Linux. If that fails, it undoes any partial
 * mounts and appends a request to TCERJ_FALHA_GRAVACAO. monta puts each mount point at the front
 * of m_montados, and desmonta detaches them in that order, the last mount first. The destructor
 * calls desmonta as well.
 */
#include "support/faulty_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#endif

namespace tcerj::test {
namespace {

// QuaseCheio leaves 16 KiB free.
constexpr qint64 kLivreQuaseCheio = 16 * 1024;

// Trailing slashes are stripped but a lone "/" is kept, so "/a/b//" becomes "/a/b".
QString semBarra(QString p) {
  while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
    p.chop(1);
  return p;
}

#ifdef Q_OS_LINUX
bool montaBind(const QString &de, const QString &para) {
  return ::mount(QFile::encodeName(de).constData(), QFile::encodeName(para).constData(), nullptr,
                 MS_BIND, nullptr) == 0;
}
#endif

} // namespace

bool mountNamespacePrivate() {
#ifdef Q_OS_LINUX
  if (::unshare(CLONE_NEWNS) != 0)
    return false;
  // Mounts made from now on do not propagate back to the machine.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
#else
  return false;
#endif
}

PastaComFalha::PastaComFalha(const QString &pasta, Tipo tipo, const QStringList &intactos)
    : m_pasta(semBarra(QDir(pasta).absolutePath())), m_tipo(tipo) {
  m_real = monta(intactos);
  if (!m_real) {
    // A monta that failed halfway may have left mounts behind, and they are detached before the
    // simulated failure is used.
    desmonta();
    // Any earlier request is kept. For example, "EROFS:/x" plus DiscoCheio on /y gives
    // "EROFS:/x;ENOSPC:/y". QuaseCheio also maps to ENOSPC.
    QString pedido = qEnvironmentVariable("TCERJ_FALHA_GRAVACAO");
    if (!pedido.isEmpty())
      pedido += QLatin1Char(';');
    pedido += (tipo != Tipo::SomenteLeitura ? QStringLiteral("ENOSPC:") : QStringLiteral("EROFS:")) + m_pasta;
    m_simulada = std::make_unique<EnvVar>("TCERJ_FALHA_GRAVACAO", pedido);
  }
}

PastaComFalha::~PastaComFalha() { desmonta(); }

QString PastaComFalha::motivoEsperado() const {
  return m_tipo != Tipo::SomenteLeitura ? QStringLiteral("não há espaço livre no disco")
                                    : QStringLiteral("somente leitura");
}

bool PastaComFalha::monta(const QStringList &intactos) {
#ifdef Q_OS_LINUX
  // TCERJ_TESTE_SEM_MONTAGEM=1 tries the simulated failure where mounting works.
  if (!m_lado.isValid() || qEnvironmentVariableIntValue("TCERJ_TESTE_SEM_MONTAGEM") == 1)
    return false;
  // 1. The kept names stay reachable through a side path once the folder is covered.
  QStringList lados;
  for (int i = 0; i < intactos.size(); ++i) {
    const QString original = m_pasta + QLatin1Char('/') + intactos[i];
    // Side entries are named by index ("0", "1", …). A bind target must already exist as the same
    // kind, so a folder or an empty file is created first.
    const QString lado = m_lado.filePath(QString::number(i));
    if (QFileInfo(original).isDir())
      QDir().mkpath(lado);
    else
      QFile(lado).open(QIODevice::WriteOnly);
    if (!montaBind(original, lado))
      return false;
    // Prepending keeps the list in reverse mount order, so inner mounts are undone before the ones
    // they sit on.
    m_montados.prepend(lado);
    lados << lado;
  }
  // 2. What the folder holds (small files: settings, logs), read before it is covered.
  QMap<QString, QByteArray> arquivos;
  QStringList pastas;
  qint64 total = 0;
  QDirIterator it(m_pasta, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QString rel = QDir(m_pasta).relativeFilePath(it.filePath());
    // An entry is skipped when it is a kept name or lies under one; for example, "saida/a.txt" is
    // skipped for kept "saida".
    const bool mantido = std::any_of(intactos.cbegin(), intactos.cend(), [&](const QString &k) {
      return rel == k || rel.startsWith(k + QLatin1Char('/'));
    });
    if (mantido)
      continue;
    if (it.fileInfo().isDir()) {
      pastas << rel;
      continue;
    }
    QFile f(it.filePath());
    if (!f.open(QIODevice::ReadOnly))
      return false;
    arquivos.insert(rel, f.readAll());
    total += arquivos.value(rel).size();
  }
  // 3. A file system of its own, with room for that and little more.
  const QByteArray opcoes = "size=" + QByteArray::number(total + 256 * 1024) + ",mode=0777";
  // From here on, the original contents are hidden under the tmpfs and exist only in the copies
  // held in memory.
  if (::mount("tmpfs", QFile::encodeName(m_pasta).constData(), "tmpfs", 0, opcoes.constData()) != 0)
    return false;
  m_montados.prepend(m_pasta);
  for (const QString &p : pastas)
    QDir(m_pasta).mkpath(p);
  for (auto a = arquivos.cbegin(); a != arquivos.cend(); ++a) {
    QFile f(m_pasta + QLatin1Char('/') + a.key());
    if (!f.open(QIODevice::WriteOnly) || f.write(a.value()) != a.value().size())
      return false;
  }
  // 4. The kept names back in place, real and writable.
  for (int i = 0; i < intactos.size(); ++i) {
    const QString destino = m_pasta + QLatin1Char('/') + intactos[i];
    // The kept name's parent folder may not have been recreated, for example when it held only
    // kept entries.
    QDir().mkpath(QFileInfo(destino).path());
    if (QFileInfo(lados[i]).isDir())
      QDir().mkpath(destino);
    else
      QFile(destino).open(QIODevice::WriteOnly);
    // Binding the side path back exposes the original, real file or folder at its usual place.
    if (!montaBind(lados[i], destino))
      return false;
    m_montados.prepend(destino);
  }
  // 5. Full to the last byte, or read-only.
  if (m_tipo != Tipo::SomenteLeitura) {
    QFile enche(m_pasta + QStringLiteral("/.enchimento"));
    if (!enche.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      return false;
    const QByteArray bloco(4096, 'x');
    // Unbuffered writes reach the file system at once. 4 KiB blocks fill until a short write, then
    // sizes of 512 halving down to 1 use up the last bytes.
    while (enche.write(bloco) == bloco.size()) {
    }
    for (qint64 n = 512; n > 0; n /= 2)
      while (enche.write(bloco.constData(), n) == n) {
      }
    // Shrinking the filler by kLivreQuaseCheio frees exactly that much room.
    if (m_tipo == Tipo::QuaseCheio && !enche.resize(enche.size() - kLivreQuaseCheio))
      return false;
    enche.close();
    return true;
  }
  // Only the tmpfs is made read-only; the kept names are separate bind mounts on top and keep
  // their own access.
  return ::mount(nullptr, QFile::encodeName(m_pasta).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                 nullptr) == 0;
#else
  Q_UNUSED(intactos);
  return false;
#endif
}

void PastaComFalha::desmonta() {
#ifdef Q_OS_LINUX
  for (const QString &p : std::as_const(m_montados))
    ::umount2(QFile::encodeName(p).constData(), MNT_DETACH);
#endif
  // Clearing lets desmonta run twice, after a failed monta and again in the destructor, without
  // repeating anything.
  m_montados.clear();
}

} // namespace tcerj::test
