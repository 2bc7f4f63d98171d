#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QSqlRecord>
#include <QString>

// One person of the merge lists, as the window shows and checks it. The role
// flags are as stored: 1 set, 0 clear (older data may hold other values).
struct PessoaDePara
{
    int idPessoa = 0;
    QString codPessoa;
    QString nomeRazao;
    QString cpfCnpj;
    QString codKemo;
    int isEditora = 0;
    int isProdutorFono = 0;
    int isAutor = 0;
    int isInterprete = 0;
    int isMusico = 0;
    // Of the person's first address.
    QString endereco;
    QString complemento;
    QString bairro;
    QString cidade;
};

// Data module of the person merge: everything that points at the holder of one
// person (the source) passes to the holder of another (the target), and the
// source person goes with its holder, pseudonyms, addresses, phones and
// contacts.
class TDmDePara : public ModuloDados
{
public:
    explicit TDmDePara(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // Every live person by name: the person's columns plus endereco,
    // complemento, bairro and cidade of its first address, the principal
    // pseudonym of its holder (id_pseudonimo) and its holder (id_titular);
    // null where there is none.
    Linhas MostraPessoaDe();
    Linhas MostraPessoaPara();

    // One row of MostraPessoaDe or MostraPessoaPara.
    static PessoaDePara registro(const QSqlRecord& linha);

    // True for the default musician ("MUSICO NÃO DECLARADO"), by its office code.
    static bool ehMusicoPadrao(const PessoaDePara& pessoa);

    enum class Resultado {
        Atualizado,
        // Refusals; nothing was changed.
        MesmaPessoa,           // the same person on both sides
        PessoaInexistente,     // either person is no longer there
        ProdutorDosParametros, // the source is the producer named by the parameters
        MusicoPadrao,          // either side is the default musician, kept for category ND
        DestinoSemTitular,     // the source's holder is referenced and the target has no holder
        // The database refused a statement; everything was rolled back.
        Erro,
    };

    // The whole merge in one transaction, the refusals checked inside it.
    // Work-holder and phonogram-holder rows of the source take the target's
    // holder and its principal pseudonym (none when it has none); memberships
    // take the target's holder. Never throws; `erro` receives the database's
    // text on Erro.
    Resultado Atualiza(int idPessoaDe, int idPessoaPara, QString* erro = nullptr);

private:
    Linhas MostraPessoas();
};
