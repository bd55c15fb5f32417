-- Saved statistics conditions and their lines.
--
-- yhdm holds a whole user code (10, as in yhb), and the text columns are wide
-- enough for what the filter dialog stores: a readable text of many lines, a
-- value of 255 characters (in GBK up to 510 bytes) and its quoted display text.

CREATE TABLE tjtjb (
    jlxh        NUMBER(12) NOT NULL,
    xtxh        NUMBER(6),
    dataobject  VARCHAR2(100),
    tjtjmc      VARCHAR2(100),
    tjtj        VARCHAR2(4000),
    tjtj_sql    VARCHAR2(4000),
    yhdm        VARCHAR2(10),
    CONSTRAINT pk_tjtjb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_tjtjb_owner ON tjtjb (xtxh, dataobject, yhdm);
COMMENT ON TABLE tjtjb IS '统计条件表';
CREATE SEQUENCE SEQ_TJTJB_JLXH START WITH 1 INCREMENT BY 1;

CREATE TABLE tjtjmxb (
    jlxh        NUMBER(12) NOT NULL,
    xh          NUMBER(6) NOT NULL,
    code1       VARCHAR2(20),
    code1_name  VARCHAR2(50),
    code2       NUMBER(6),
    code2_name  VARCHAR2(50),
    code3       VARCHAR2(20),
    code3_name  VARCHAR2(50),
    code4       VARCHAR2(510),
    code4_name  VARCHAR2(520),
    code5       VARCHAR2(20),
    code5_name  VARCHAR2(50),
    CONSTRAINT pk_tjtjmxb PRIMARY KEY (jlxh, xh)
);
COMMENT ON TABLE tjtjmxb IS '统计条件明细表';
