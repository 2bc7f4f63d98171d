// Start-up to the main window on the demonstration registry of 10,000
// phonograms: the program's own start (connections, start-up steps, caption,
// the version-history window), each run a new process that ends as soon as
// the steps are done, against the floor, a bare Qt main window started and
// ended the same way. Both under the offscreen platform, best of five each.
//
//   bench_inicio [phonograms]

#include "Programa.h"
#include "maintenance/Demonstracao.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

const char* const modoPrograma = "--programa";
const char* const modoPiso = "--piso";

// What the program's main() does, ending once the start-up steps have run:
// they are queued when the window is first shown, so a quit queued after the
// show runs right after them.
int programa(int argc, char** argv)
{
    return executaPrograma(argc, argv, [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); });
}

int piso(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setGeometry(janela.screen()->availableGeometry());
    janela.showMaximized();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}

double inicia(const QString& programa, const QString& modo, const QProcessEnvironment& ambiente)
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    QElapsedTimer relogio;
    relogio.start();
    p.start(programa, {modo});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s %s failed: %s", qPrintable(programa), qPrintable(modo), p.readAllStandardError().constData());
    return double(relogio.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], modoPrograma) == 0)
        return programa(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], modoPiso) == 0)
        return piso(argc, argv);

    QCoreApplication app(argc, argv);
    const int fonogramas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    QTemporaryDir pasta;
    const QString dados = QDir(pasta.path()).filePath(QStringLiteral("demo"));
    const QString ini = QDir(dados).filePath(QStringLiteral("TUVRA.ini"));
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    ResumoDemonstracao resumo;
    if (!Demonstracao::criaPasta(dados, ini, {fonogramas, 1, {}}, &resumo, &erro))
        qFatal("%s", qPrintable(erro));
    std::printf("demonstration registry of %d phonograms built in %.1f s\n", fonogramas, relogio.elapsed() / 1000.0);
    std::fflush(stdout);

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TUVRA_INI"), ini);
    // Window positions are remembered in the configuration folder: a throwaway one.
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(pasta.path()).filePath(QStringLiteral("config")));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The starts run from a copy of this executable: the program refuses to
    // start beside another process of its own file (the single-instance check).
    const QString eu = QDir(pasta.path()).filePath(QStringLiteral("inicio"));
    if (!QFile::copy(QCoreApplication::applicationFilePath(), eu) ||
        !QFile::setPermissions(eu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qFatal("could not copy %s", qPrintable(QCoreApplication::applicationFilePath()));
    // The first start of each warms the file cache; then the best of five, taken in turns.
    inicia(eu, QString::fromLatin1(modoPrograma), ambiente);
    inicia(eu, QString::fromLatin1(modoPiso), ambiente);
    double tPrograma = -1;
    double tPiso = -1;
    for (int i = 0; i < 5; ++i) {
        const double a = inicia(eu, QString::fromLatin1(modoPrograma), ambiente);
        const double b = inicia(eu, QString::fromLatin1(modoPiso), ambiente);
        tPrograma = tPrograma < 0 ? a : std::min(tPrograma, a);
        tPiso = tPiso < 0 ? b : std::min(tPiso, b);
    }
    std::printf("%-44s %10s %10s %7s\n", "figure", "program s", "floor s", "ratio");
    const QByteArray figura = QStringLiteral("start-up to the main window (%1 phonograms)").arg(fonogramas).toUtf8();
    std::printf("%-44s %10.3f %10.3f %7.2f\n", figura.constData(), tPrograma, tPiso, tPrograma / tPiso);
    return 0;
}
