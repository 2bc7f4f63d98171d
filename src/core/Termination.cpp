/*
 * Turns an end request or a termination signal into an exit of the Qt event loop. request() sets
 * the shared pending flag and, when an application exists, queues exit(0) to run once the loop
 * regains control. onSignalsQuit() links a socket pair: the handler writes a byte to one end, and
 * a notifier reading the other end calls request() inside the loop.
 */
#include "core/Termination.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
bool pending = false;
int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: wake the event loop through the pipe.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}
} // namespace

void Termination::request()
{
    pending = true;
    // exit(), not quit(): quit() would first ask every window whether it may close.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool Termination::requested()
{
    return pending;
}

void Termination::clear()
{
    pending = false;
}

void Termination::onSignalsQuit()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [notifier] {
        // After the first signal the notifier stays disabled, so later signals only write bytes
        // that nothing reads.
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
        request();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}
