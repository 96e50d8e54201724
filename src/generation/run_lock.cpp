#include "generation/run_lock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/file_write.h"
#include "platform/host.h"

namespace tcerj {
namespace {

// A lock file that names nobody was left by a run that died between creating
// and writing it; writing a few bytes never takes this long.
constexpr std::chrono::milliseconds kCarenciaIlegivel = std::chrono::minutes(1);

struct DonoTrava {
  QString computador;
  QString usuario;
  qint64 processo = 0;
  QDateTime inicio; // UTC
};

// The lock file's text: one "KEY=value" a line, UTF-8, readable by a person
// who opens the folder.
QByteArray texto(const DonoTrava &d) {
  return QStringLiteral("COMPUTADOR=%1\r\nUSUARIO=%2\r\nPROCESSO=%3\r\nINICIO=%4\r\n")
      .arg(d.computador, d.usuario, QString::number(d.processo), d.inicio.toString(Qt::ISODateWithMs))
      .toUtf8();
}

std::optional<DonoTrava> interpreta(const QByteArray &bytes) {
  DonoTrava d;
  bool temProcesso = false;
  for (const QByteArray &linha : bytes.split('\n')) {
    const qsizetype igual = linha.indexOf('=');
    if (igual <= 0)
      continue;
    const QByteArray chave = linha.left(igual).trimmed();
    const QString valor = QString::fromUtf8(linha.mid(igual + 1)).trimmed();
    if (chave == "COMPUTADOR")
      d.computador = valor;
    else if (chave == "USUARIO")
      d.usuario = valor;
    else if (chave == "PROCESSO")
      d.processo = valor.toLongLong(&temProcesso);
    else if (chave == "INICIO")
      d.inicio = QDateTime::fromString(valor, Qt::ISODateWithMs);
  }
  if (d.computador.isEmpty() || !temProcesso || !d.inicio.isValid())
    return std::nullopt;
  return d;
}

// A lock file as found: its bytes and when its holder last touched it.
struct Encontrada {
  bool existe = false;
  QByteArray bytes;
  QDateTime tocada;
};

Encontrada le(const QString &caminho) {
  Encontrada e;
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    return e;
  e.bytes = f.read(4096);
  e.tocada = QFileInfo(caminho).lastModified();
  e.existe = e.tocada.isValid();
  return e;
}

// "Now" as the folder's file system tells it: the time it gives a file
// written now (on a share, the server's clock). This computer's clock when
// the folder takes no file.
QDateTime agoraNaPasta(const QString &pasta, const PrazosTrava &prazos) {
  const QString sonda = QDir(pasta).filePath(
      QStringLiteral("%1.relogio.%2.%3")
          .arg(TravaGeracao::kNomeArquivo)
          .arg(QCoreApplication::applicationPid())
          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
  QDateTime agora;
  {
    QFile f(sonda);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write("t", 1) == 1) {
      f.close();
      agora = QFileInfo(sonda).lastModified();
    }
  }
  QFile::remove(sonda);
  return agora.isValid() ? agora : prazos.relogio();
}

bool mesmoComputador(const QString &computador) {
  return computador.compare(nomeComputador(), Qt::CaseInsensitive) == 0;
}

bool obsoleta(const std::optional<DonoTrava> &dono, const QDateTime &tocada, const QDateTime &agora,
              const PrazosTrava &prazos) {
  const auto idade = std::chrono::milliseconds(tocada.msecsTo(agora));
  if (!dono)
    return idade > std::min(kCarenciaIlegivel, prazos.validade);
  if (mesmoComputador(dono->computador) && !processoExiste(dono->processo))
    return true;
  return idade > prazos.validade;
}

QString ouDesconhecido(const QString &s) { return s.isEmpty() ? QStringLiteral("desconhecido") : s; }

QString mensagemOcupada(const std::optional<DonoTrava> &dono, const QDateTime &tocada, const QString &pasta) {
  const QDateTime inicio = dono ? dono->inicio.toLocalTime() : tocada;
  return QStringLiteral("Já Existe uma Geração de Arquivos em Andamento!\n\n"
                        "Iniciada em %1 por %2 no computador %3 (pasta %4).\n\n"
                        "Aguarde o fim dessa geração e gere os arquivos novamente.")
      .arg(inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), ouDesconhecido(dono ? dono->usuario : QString()),
           ouDesconhecido(dono ? dono->computador : QString()), QDir::toNativeSeparators(pasta));
}

QString mensagemFalha(const QString &caminho, const QString &motivoDoSistema) {
  return writeFailureMessage(caminho, motivoDoSistema) +
         QStringLiteral("\n\nA geração de arquivos não foi iniciada: ela precisa desse arquivo para impedir "
                        "que outra geração grave na mesma pasta ao mesmo tempo.");
}

QString chaveDaPasta(const QString &pasta) {
  const QFileInfo f(pasta);
  QString p = f.exists() ? f.canonicalFilePath() : QDir::cleanPath(f.absoluteFilePath());
#ifdef Q_OS_WIN
  p = p.toLower();
#endif
  return p;
}

} // namespace

struct TravaGeracao::Estado {
  struct Arquivo {
    QString pasta;
    QString caminho;
    std::unique_ptr<QFile> arquivo; // kept open: on Windows no one can move or delete it meanwhile
    QByteArray texto;
  };
  std::vector<Arquivo> arquivos;
  std::mutex mutex;
  std::condition_variable_any acorda;
  std::jthread renovador;

  enum class Tomada { Sim, Ocupada, SemArquivo };
  // Locks one folder; otherwise why not, with the clerk's message.
  Tomada toma(const QString &pasta, const DonoTrava &eu, const PrazosTrava &prazos, QString *mensagem);
  void renova(const PrazosTrava &prazos);
  void libera();
};

TravaGeracao::Estado::Tomada TravaGeracao::Estado::toma(const QString &pasta, const DonoTrava &eu,
                                                        const PrazosTrava &prazos, QString *mensagem) {
  const QString caminho = QDir(pasta).filePath(kNomeArquivo);
  QString motivo;
  // A few rounds: a lock released or taken over by another run between our
  // steps sends us back to the start.
  for (int rodada = 0; rodada < 8; ++rodada) {
    if (const auto simulada = simulatedWriteFailure(caminho)) {
      *mensagem = mensagemFalha(caminho, *simulada);
      return Tomada::SemArquivo;
    }
    auto f = std::make_unique<QFile>(caminho);
    if (f->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered)) {
      const QByteArray bytes = texto(eu);
      QString motivoSync;
      if (f->write(bytes) != bytes.size() || !syncToDisk(f->handle(), &motivoSync)) {
        motivo = motivoSync.isEmpty() ? writeStopReason(*f, caminho) : motivoSync;
        f->close();
        QFile::remove(caminho);
        *mensagem = mensagemFalha(caminho, motivo);
        return Tomada::SemArquivo;
      }
      // Just written: the file system stamped it with its own time.
      arquivos.push_back({pasta, caminho, std::move(f), bytes});
      return Tomada::Sim;
    }
    motivo = f->errorString();

    // The folder's time is asked before the file is read (an age a little
    // short errs on the side of the holder), so that nothing slow comes
    // between reading the file and moving it aside.
    const QDateTime agora = agoraNaPasta(pasta, prazos);
    const Encontrada achada = le(caminho);
    if (!achada.existe)
      continue; // released meanwhile, or the folder refuses the file: the last round tells
    const std::optional<DonoTrava> dono = interpreta(achada.bytes);
    if (!obsoleta(dono, achada.tocada, agora, prazos)) {
      if (!dono && rodada < 7) {
        QThread::msleep(20); // created this instant and not written yet: read it again
        continue;
      }
      *mensagem = mensagemOcupada(dono, achada.tocada, pasta);
      return Tomada::Ocupada;
    }
    // Taking over: the stale file is moved aside under a name of our own
    // (a rename never replaces a file, here or on a share), and removed only
    // when it is the very file judged stale. Two runs taking over at once
    // would otherwise each delete the file the other had just created.
    const QString ao = caminho + QStringLiteral(".%1.%2").arg(eu.processo).arg(QRandomGenerator::global()->generate(),
                                                                                8, 16, QLatin1Char('0'));
    QFile movida(caminho);
    if (!movida.rename(ao)) {
      const Encontrada agora = le(caminho);
      if (!agora.existe || agora.bytes != achada.bytes || agora.tocada != achada.tocada)
        continue; // another run took it over first
      *mensagem = mensagemFalha(caminho, movida.errorString());
      return Tomada::SemArquivo;
    }
    const Encontrada aoLado = le(ao);
    if (aoLado.bytes == achada.bytes && aoLado.tocada == achada.tocada) {
      QFile::remove(ao);
    } else if (!QFile::rename(ao, caminho)) {
      // A third run holds the name by now; the file moved was its rival's,
      // which is now named by nothing.
      QFile::remove(ao);
    }
  }
  *mensagem = mensagemFalha(caminho, motivo);
  return Tomada::SemArquivo;
}

void TravaGeracao::Estado::renova(const PrazosTrava &prazos) {
  renovador = std::jthread([this, prazos](std::stop_token parar) {
    std::unique_lock trava(mutex);
    while (!acorda.wait_for(trava, parar, prazos.renovacao, [&] { return parar.stop_requested(); })) {
      for (Arquivo &a : arquivos)
        a.arquivo->setFileTime(agoraNaPasta(a.pasta, prazos), QFileDevice::FileModificationTime);
    }
  });
}

void TravaGeracao::Estado::libera() {
  if (renovador.joinable()) {
    renovador.request_stop();
    renovador.join();
  }
  for (Arquivo &a : arquivos) {
    a.arquivo->close();
    // Only our own file: a run that took over a lock it judged stale owns the name now.
    if (le(a.caminho).bytes == a.texto)
      QFile::remove(a.caminho);
  }
  arquivos.clear();
}

std::optional<TravaGeracao> TravaGeracao::adquire(const QStringList &pastas, QString *recusa,
                                                  const PrazosTrava &prazos, SemArquivo semArquivo) {
  const DonoTrava eu{nomeComputador(), nomeUsuario(), QCoreApplication::applicationPid(),
                     QDateTime::currentDateTimeUtc()};
  QStringList chaves;
  auto estado = std::make_unique<Estado>();
  for (const QString &pasta : pastas) {
    if (pasta.trimmed().isEmpty())
      continue;
    const QString chave = chaveDaPasta(pasta);
    if (chaves.contains(chave))
      continue;
    chaves << chave;
    QString mensagem;
    const Estado::Tomada t = estado->toma(pasta, eu, prazos, &mensagem);
    if (t == Estado::Tomada::SemArquivo && semArquivo == SemArquivo::Segue)
      continue;
    if (t != Estado::Tomada::Sim) {
      estado->libera();
      if (recusa)
        *recusa = mensagem;
      return std::nullopt;
    }
  }
  estado->renova(prazos);
  return TravaGeracao(std::move(estado));
}

TravaGeracao::TravaGeracao(std::unique_ptr<Estado> estado) : m_estado(std::move(estado)) {}
TravaGeracao::TravaGeracao(TravaGeracao &&) noexcept = default;

TravaGeracao &TravaGeracao::operator=(TravaGeracao &&outra) noexcept {
  if (this != &outra) {
    libera();
    m_estado = std::move(outra.m_estado);
  }
  return *this;
}

TravaGeracao::~TravaGeracao() { libera(); }

void TravaGeracao::libera() {
  if (m_estado) {
    m_estado->libera();
    m_estado.reset();
  }
}

} // namespace tcerj
