/*
 * Qt Test that builds the main window over the catalogue that registraModulos fills, then walks
 * every QAction whose name starts with "mnu". An entry with a catalogue window must be enabled,
 * and triggering it must open exactly one MDI subwindow with the expected object name. An entry
 * without a catalogue window must be disabled.
 */
#include "Modulos.h"

#include "FixtureJanela.h"
#include "core/FrmMain.h"
#include "core/RegionalFormats.h"
#include "core/Termination.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

// The menu as the program wires it: every entry with a window opens it,
// every entry without one stays disabled.
class ModulosTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        RegionalFormats::aplicar();
        // Clears the Termination state once, before any window of the test case is built.
        Termination::clear();
    }

    void cadaEntradaAbreSuaJanela()
    {
        FixtureJanela fx;
        CatalogoJanelas catalogo;
        EtapasInicio etapas;
        // Both the catalogue and the start stages are filled, but only the catalogue goes to the
        // main window.
        registraModulos(catalogo, etapas);
        TfrmMain principal(catalogo, {}, {});

        // The windows of the entries known here; an entry added later needs only to open a named window.
        const QHash<QString, QString> esperadas = {
            {QStringLiteral("mnuTitular"), QStringLiteral("frmBwPessoa")},
            {QStringLiteral("mnuParametros"), QStringLiteral("frmParametro")},
            {QStringLiteral("mnuColetivo"), QStringLiteral("frmColetivo")},
            {QStringLiteral("mnuDePara"), QStringLiteral("frmDePara")},
            {QStringLiteral("mnuSociedade"), QStringLiteral("frmSociedade")},
            {QStringLiteral("mnuInstrumento"), QStringLiteral("frmInstrumento")},
            {QStringLiteral("mnuCategoria"), QStringLiteral("frmCategoria")},
            {QStringLiteral("mnuGenero"), QStringLiteral("frmGenero")},
            {QStringLiteral("mnuPais"), QStringLiteral("frmPais")},
            {QStringLiteral("mnuTipoMidia"), QStringLiteral("frmTipoMidia")},
            {QStringLiteral("mnuUf"), QStringLiteral("frmUf")},
            {QStringLiteral("mnuAgregadora"), QStringLiteral("frmAgregadora")},
            {QStringLiteral("mnuCopiaSeguranca"), QStringLiteral("frmBackupRestore")},
            {QStringLiteral("mnuHistoricoVersoes"), QStringLiteral("frmHistoricoModificacoes")},
            {QStringLiteral("mnuRelIsrc"), QStringLiteral("frmBwIsrc")},
            {QStringLiteral("mnuRelFonoPeriodo"), QStringLiteral("FrmRelFonoPeriodo")},
            {QStringLiteral("mnuExportacao"), QStringLiteral("frmExportaFono")},
        };
        // Entries that are not windows of the catalogue.
        const QStringList outras = {QStringLiteral("mnuSair"), QStringLiteral("mnuManual")};

        QStringList abertas;
        // findChildren searches recursively, so actions of submenus are checked too.
        for (QAction* entrada : principal.findChildren<QAction*>()) {
            const QString nome = entrada->objectName();
            if (!nome.startsWith(QStringLiteral("mnu")) || outras.contains(nome))
                continue;
            // mnuImportacaoProtocolo must stay disabled even when the catalogue holds that name.
            if (!catalogo.contem(nome) || nome == QStringLiteral("mnuImportacaoProtocolo")) {
                QVERIFY2(!entrada->isEnabled(), qPrintable(nome));
                continue;
            }
            QVERIFY2(entrada->isEnabled(), qPrintable(nome));
            entrada->trigger();
            const QList<QMdiSubWindow*> janelas = principal.mdiArea()->subWindowList();
            // Each window is deleted after its check, so the list should hold only the one just
            // opened; a leftover window would make the next count 2.
            QVERIFY2(janelas.size() == 1, qPrintable(nome));
            QMdiSubWindow* janela = janelas.constFirst();
            if (esperadas.contains(nome))
                QCOMPARE(janela->objectName(), esperadas.value(nome));
            else
                QVERIFY2(!janela->objectName().isEmpty(), qPrintable(nome));
            delete janela;
            abertas << nome;
        }
        // A renamed action would be skipped silently by the loop above, so every expected entry
        // must also have been opened.
        for (const QString& nome : esperadas.keys())
            QVERIFY2(abertas.contains(nome), qPrintable(nome));
    }
};

QTEST_MAIN(ModulosTest)
#include "ModulosTest.moc"
