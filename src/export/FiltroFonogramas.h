#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <QString>

// The three ways the phonogram search windows look for a phonogram: by title,
// GRA code or ISRC. The buttons' ids are those of the data modules' filters
// (0 title, 1 GRA, 2 ISRC); the title comes checked.
namespace FiltroFonogramas {

enum Tipo { Titulo = 0, Gra = 1, Isrc = 2 };

struct Nomes
{
    const char* titulo;
    const char* gra;
    const char* isrc;
};

inline QButtonGroup* cria(QWidget* pai, const Nomes& nomes)
{
    auto* grupo = new QButtonGroup(pai);
    const auto botao = [&](const char* texto, const char* nome, Tipo tipo) {
        auto* r = new QRadioButton(QString::fromUtf8(texto), pai);
        r->setObjectName(QString::fromLatin1(nome));
        grupo->addButton(r, tipo);
    };
    botao("Título", nomes.titulo, Titulo);
    botao("Cód. GRA", nomes.gra, Gra);
    botao("Cód. ISRC", nomes.isrc, Isrc);
    grupo->button(Titulo)->setChecked(true);
    return grupo;
}

} // namespace FiltroFonogramas
