-- Tables of the main database other than the reference tables: people and
-- holders, collectives, producer parameters, counters, works, medleys,
-- phonograms and what hangs on them, generative-AI declarations and exports.
--
-- Same conventions as the reference tables: yes/no columns hold -1/0 and are
-- never null, dates are ISO text, keys come from ISRC_sq_objeto_tb (no
-- AUTOINCREMENT), only built-in collations. Relations are kept by the data
-- modules (foreign-key enforcement stays off), so none is declared here.

-- People and holders

CREATE TABLE ISRC_pessoa_tb (
    id_pessoa INTEGER PRIMARY KEY,
    cod_pessoa INTEGER,
    nome_razao TEXT,
    tp_pessoa TEXT,
    cpf_cnpj TEXT,
    tp_cpf INTEGER,
    cod_kemo TEXT,
    email TEXT,
    fantasia TEXT,
    insc_estadual TEXT,
    insc_municipal TEXT,
    dt_nascimento TEXT,
    sexo TEXT,
    estado_civil TEXT,
    nacionalidade TEXT,
    identidade TEXT,
    orgao_emissor TEXT,
    profissao TEXT,
    is_autor INTEGER DEFAULT 0,
    is_editora INTEGER DEFAULT 0,
    is_produtor_fono INTEGER DEFAULT 0,
    is_interprete INTEGER DEFAULT 0,
    is_musico INTEGER DEFAULT 0,
    observacao TEXT,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_titular_tb (
    id_titular INTEGER PRIMARY KEY,
    id_pessoa INTEGER,
    id_sociedade INTEGER,
    cod_cae TEXT,
    cod_omb TEXT,
    cod_ipn TEXT,
    is_nacional INTEGER NOT NULL DEFAULT 0,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_titular_pseudonimo_tb (
    id_pseudonimo INTEGER NOT NULL,
    id_titular INTEGER NOT NULL,
    pseudonimo TEXT NOT NULL,
    is_principal INTEGER NOT NULL,
    dt_inclusao TEXT NOT NULL,
    dt_alteracao TEXT,
    usuario TEXT NOT NULL,
    CONSTRAINT PK_ISRC_titular_pseudonimo_tb PRIMARY KEY (id_pseudonimo)
);

CREATE TABLE ISRC_endereco_tb (
    id_endereco INTEGER PRIMARY KEY,
    id_pessoa INTEGER,
    endereco TEXT,
    complemento TEXT,
    bairro TEXT,
    cidade TEXT,
    cep TEXT,
    id_uf INTEGER,
    id_pais INTEGER,
    is_correspondencia INTEGER DEFAULT 0,
    is_entrega INTEGER DEFAULT 0,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_telefone_tb (
    id_telefone INTEGER PRIMARY KEY,
    id_pessoa INTEGER,
    tp_telefone TEXT,
    ddi TEXT,
    ddd TEXT,
    telefone TEXT,
    ramal TEXT,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_contato_tb (
    id_contato INTEGER PRIMARY KEY,
    id_pessoa INTEGER,
    nome TEXT,
    email TEXT,
    id_telefone INTEGER,
    observacao TEXT,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

-- Collectives

CREATE TABLE ISRC_coletivo_tb (
    id_coletivo INTEGER PRIMARY KEY,
    cod_coletivo INTEGER,
    nome TEXT,
    pseudonimo TEXT,
    cod_cae TEXT,
    CODOLD TEXT,
    is_nacional INTEGER NOT NULL DEFAULT 0,
    sigla TEXT COLLATE NOCASE,
    id_coletivo_tipo INTEGER,
    cod_coletivo_KEMO INTEGER,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_titular_coletivo_tb (
    id_titular_coletivo INTEGER PRIMARY KEY,
    id_titular INTEGER,
    id_coletivo INTEGER,
    dt_entrada TEXT,
    dt_saida TEXT,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

-- Producer parameters and counters

CREATE TABLE ISRC_parametro_tb (
    id_parametro INTEGER PRIMARY KEY,
    id_produtor_fonografico INTEGER,
    sgl_IFPI TEXT,
    sgl_radical_IFPI TEXT,
    ano_base INTEGER,
    seq_ISRC INTEGER,
    id_pais INTEGER,
    versao TEXT,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

-- Counter names match without regard to case ("id_categoria" and
-- "ID_CATEGORIA" are one counter); the unique index that the draw's upsert
-- relies on is created with the other indexes.
CREATE TABLE ISRC_sq_objeto_tb (
    id_sq_objeto INTEGER PRIMARY KEY,
    nome_objeto TEXT NOT NULL COLLATE NOCASE,
    sequencial INTEGER NOT NULL DEFAULT 0
);

-- Works and medleys

CREATE TABLE ISRC_obra_tb (
    id_obra INTEGER PRIMARY KEY,
    cod_obra INTEGER,
    titulo_original TEXT,
    subtitulo TEXT,
    versao TEXT,
    cod_ISWC TEXT,
    id_genero INTEGER,
    is_nacional INTEGER NOT NULL DEFAULT 0,
    is_instrumental INTEGER NOT NULL DEFAULT 0,
    tip_iag TEXT,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_obra_titular_tb (
    id_obra_titular INTEGER PRIMARY KEY,
    id_obra INTEGER,
    id_titular INTEGER,
    id_categoria INTEGER,
    id_pseudonimo INTEGER,
    pct_autoral REAL,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_poutporrit_tb (
    id_poutporrit INTEGER PRIMARY KEY,
    cod_poutporrit INTEGER,
    nome TEXT,
    cod_IWC TEXT,
    cod_poutporrit_KEMO INTEGER,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_poutporrit_obra_tb (
    id_poutporrit_obra INTEGER PRIMARY KEY,
    id_poutporrit INTEGER,
    id_obra INTEGER,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

-- Phonograms. A phonogram being entered lives under a negative id with only
-- id_fonograma set, so every other column is nullable or has a default.

CREATE TABLE ISRC_fonograma_tb (
    id_fonograma INTEGER PRIMARY KEY,
    Cod_ISRC TEXT COLLATE NOCASE,
    cod_GRA TEXT,
    num_catalogo TEXT,
    id_obra INTEGER,
    id_poutporrit INTEGER,
    id_genero INTEGER,
    id_tipo_fonograma INTEGER,
    id_tipo_midia INTEGER,
    id_pais_origem INTEGER,
    id_pais_publicacao INTEGER,
    is_nacional INTEGER NOT NULL DEFAULT 0,
    is_instrumental INTEGER NOT NULL DEFAULT 0,
    is_publsimult INTEGER NOT NULL DEFAULT 0,
    is_gravacao_propria INTEGER NOT NULL DEFAULT 0,
    tmp_duracao_min INTEGER,
    tmp_duracao_seg INTEGER,
    dt_grav_original TEXT,
    dt_lancamento TEXT,
    dt_emissao TEXT,
    obs TEXT,
    arquivo TEXT,
    cod_fonograma_KEMO INTEGER,
    id_coletivo INTEGER,
    cod_arranjo INTEGER,
    dsc_complemento_arranjo TEXT,
    id_pacote INTEGER,
    cod_agregadora INTEGER,
    tip_iag TEXT,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_fonograma_titular_tb (
    id_fonograma_titular INTEGER PRIMARY KEY,
    id_fonograma INTEGER,
    id_titular INTEGER,
    id_categoria INTEGER,
    id_pseudonimo INTEGER,
    id_coletivo INTEGER,
    pct_participacao REAL,
    dt_inicontrato TEXT,
    dt_fimcontrato TEXT,
    IND_CALC_AUTO INTEGER NOT NULL DEFAULT -1,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_fono_titular_instru_tb (
    id_fono_titular_instru INTEGER PRIMARY KEY,
    id_fonograma_titular INTEGER,
    id_instrumento INTEGER,
    id_categoria INTEGER,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE FONOGRAMA_COLETIVO (
    ID_FONOGRAMA_COLETIVO INTEGER NOT NULL,
    ID_FONOGRAMA INTEGER NOT NULL,
    ID_COLETIVO INTEGER NOT NULL,
    CONSTRAINT PK_FONOGRAMA_COLETIVO PRIMARY KEY (ID_FONOGRAMA_COLETIVO)
);

-- Generative-AI elements of works and phonograms

CREATE TABLE ISRC_obra_elemento_tb (
    id_obra INTEGER NOT NULL,
    id_elemento INTEGER NOT NULL,
    dsc_ferramenta TEXT,
    dsc_prompt TEXT,
    CONSTRAINT pk_obra_elemento PRIMARY KEY (id_obra, id_elemento)
);

CREATE TABLE ISRC_fonograma_elemento_tb (
    id_fonograma INTEGER NOT NULL,
    id_elemento INTEGER NOT NULL,
    dsc_ferramenta TEXT,
    dsc_prompt TEXT,
    CONSTRAINT pk_fonograma_elemento PRIMARY KEY (id_fonograma, id_elemento)
);

-- Exports

CREATE TABLE isrc_controle_exportacao_tb (
    id_exportacao INTEGER NOT NULL PRIMARY KEY,
    dat_exportacao TEXT NOT NULL,
    nom_arquivo TEXT NOT NULL,
    usuario TEXT NOT NULL
);

CREATE TABLE isrc_dados_exportacao_tb (
    id_exportacao INTEGER NOT NULL,
    cod_isrc TEXT NOT NULL COLLATE NOCASE,
    titulo TEXT,
    CONSTRAINT pk_dados_exportacao PRIMARY KEY (id_exportacao, cod_isrc)
);
