/*
 * Looks up the holder whose code is typed in the box through the data module's MostraTitular and
 * writes the holder's name and pseudonym into the label. Every failure shows a warning under
 * captionAtencao() and returns the focus to the code box.
 */
#include "works/LocalizaTitularObra.h"

#include "core/Dialogs.h"
#include "works/ValidacaoObraTitular.h"

#include <QLabel>
#include <QLineEdit>

std::optional<TitularObra> localizaTitularObra(TDmObraTitular& dm, QLineEdit* codigo, QLabel* nome, int idPseudonimo)
{
    const QString texto = codigo->text().trimmed();
    if (texto.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite o código do titular!"));
        codigo->setFocus();
        return std::nullopt;
    }
    if (texto == u"0")
        return std::nullopt;
    // codigoTitular answers 0 for anything that is not 1 to 9 digits, so the literal "0" has to be
    // caught before this call, or it would be reported as not a number.
    const int id = codigoTitular(texto);
    if (id == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
        codigo->setFocus();
        return std::nullopt;
    }
    std::optional<TitularObra> titular = dm.MostraTitular(id, idPseudonimo);
    if (!titular) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Titular não encontrado!"));
        codigo->clear();
        nome->clear();
        codigo->setFocus();
        return std::nullopt;
    }
    // Example: nomeRazao "ANA " and pseudonimo " ANINHA" give "ANA (ANINHA)".
    nome->setText(titular->nomeRazao.trimmed() + QStringLiteral(" (") + titular->pseudonimo.trimmed() + u')');
    return titular;
}
