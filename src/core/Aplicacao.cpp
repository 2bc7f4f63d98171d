/*
 * Implements the desktop application object. It keeps a process-wide title in a file-level string
 * and paints its icon in four sizes when it is constructed. A notify override turns exceptions
 * that escape event handlers into dialogs instead of letting them end the process.
 */
#include "core/Aplicacao.h"

#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Termination.h"

#include <QPainter>
#include <QPixmap>

namespace {
QString tituloAplicacao = QStringLiteral("ISRC");
}

QString TAplicacao::titulo()
{
    return tituloAplicacao;
}

void TAplicacao::setTitulo(const QString& titulo)
{
    tituloAplicacao = titulo;
}

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(icone());
}

QIcon TAplicacao::icone()
{
    QIcon icone;
    // Square pixmaps of 16, 32, 48 and 64 pixels let the platform pick the nearest size, and every
    // shape scales from lado; for example, at 64 the corner radius is about 10.7 and the outer
    // disc spans 11.52 to 52.48.
    for (const int lado : {16, 32, 48, 64}) {
        QPixmap imagem(lado, lado);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(QColor(0x1f, 0x4e, 0x79));
        pintor.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        // A disc, the record the registry is about.
        pintor.setBrush(QColor(0xf2, 0xc1, 0x4e));
        pintor.drawEllipse(QRectF(lado * 0.18, lado * 0.18, lado * 0.64, lado * 0.64));
        pintor.setBrush(QColor(0x1f, 0x4e, 0x79));
        pintor.drawEllipse(QRectF(lado * 0.42, lado * 0.42, lado * 0.16, lado * 0.16));
        // The painter is ended before the pixmap is added, so the stored image is the finished
        // one.
        pintor.end();
        icone.addPixmap(imagem);
    }
    return icone;
}

bool TAplicacao::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
    } catch (const IniAusente& error) {
        // A missing configuration file is the only error that also asks the program to terminate
        // after telling the user.
        Dialogs::information(captionAtencao(), error.text());
        Termination::request();
    } catch (const DatabaseError& error) {
        Dialogs::error(titulo(), error.text());
    } catch (const std::exception& error) {
        Dialogs::error(titulo(), QString::fromLocal8Bit(error.what()));
    }
    // This is reached only after a caught exception, and the event is reported as not handled.
    return false;
}
