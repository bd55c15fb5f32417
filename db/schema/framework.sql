-- Tables the client itself reads and writes. Most carry the system number xtxh,
-- so that one schema serves several systems.

-- System parameters, looked up by system number and exact name.
CREATE TABLE xtcsb (
    jlxh        NUMBER(12) NOT NULL,
    xtxh        NUMBER(6) NOT NULL,
    csmc        VARCHAR2(100) NOT NULL,
    csz1        VARCHAR2(1000),
    csz2        NUMBER(16,2),
    csz3        DATE,
    csfl        VARCHAR2(10),
    bz          VARCHAR2(1000),
    csrq        DATE,
    isupdate    NUMBER(1),
    pxxh        NUMBER(6),
    CONSTRAINT pk_xtcsb PRIMARY KEY (jlxh)
);
-- A parameter is read as a single row: a second row of the same name would
-- make every reader of it fail.
CREATE UNIQUE INDEX ux_xtcsb_csmc ON xtcsb (xtxh, csmc);
COMMENT ON TABLE xtcsb IS '系统参数表';
CREATE SEQUENCE seq_xtcsb_jlxh START WITH 1 INCREMENT BY 1;

-- Users. yhmm holds the salted password digest (or NULL for none); the digest
-- text is longer than any password, hence 128 bytes.
CREATE TABLE yhb (
    xtxh        NUMBER(6) NOT NULL,
    yhdm        VARCHAR2(10) NOT NULL,
    yhm         VARCHAR2(10),
    srm         VARCHAR2(10),
    yhmm        VARCHAR2(128),
    ksdm        VARCHAR2(20),
    yhzxh       NUMBER(6),
    CONSTRAINT pk_yhb PRIMARY KEY (xtxh, yhdm)
);
COMMENT ON TABLE yhb IS '用户表';

-- User groups; level 1 stands highest.
CREATE TABLE yhz (
    xtxh        NUMBER(6) NOT NULL,
    yhzxh       NUMBER(6) NOT NULL,
    yhzmc       VARCHAR2(100),
    yhzdj       NUMBER(1),
    CONSTRAINT pk_yhz PRIMARY KEY (xtxh, yhzxh)
);
COMMENT ON TABLE yhz IS '用户组表';

-- Membership; yhdj 1 is the group's administrator, 0 an ordinary user.
CREATE TABLE yhqx (
    xtxh        NUMBER(6) NOT NULL,
    yhdm        VARCHAR2(10) NOT NULL,
    yhzxh       NUMBER(6) NOT NULL,
    yhdj        NUMBER(1),
    CONSTRAINT pk_yhqx PRIMARY KEY (xtxh, yhdm, yhzxh)
);
COMMENT ON TABLE yhqx IS '用户权限表';

-- Rights granted to a group: a menu item's name or a finer right's code.
CREATE TABLE yhzqx (
    xtxh        NUMBER(6) NOT NULL,
    yhzxh       NUMBER(6) NOT NULL,
    cdx         VARCHAR2(50) NOT NULL,
    CONSTRAINT pk_yhzqx PRIMARY KEY (xtxh, yhzxh, cdx)
);
COMMENT ON TABLE yhzqx IS '用户组权限表';

-- Finer rights below a menu item, maintained outside the client.
CREATE TABLE qxmxb (
    xtxh        NUMBER(6) NOT NULL,
    cdx         VARCHAR2(20) NOT NULL,
    qxdm        VARCHAR2(100) NOT NULL,
    qxmc        VARCHAR2(100),
    CONSTRAINT pk_qxmxb PRIMARY KEY (xtxh, cdx, qxdm)
);
COMMENT ON TABLE qxmxb IS '权限明细表';

-- The client's own list of schema tables with their last statistics and counts.
-- comments takes the dictionary's table comment whole, which may be long.
CREATE TABLE tableinfo (
    table_id        VARCHAR2(30) NOT NULL,
    table_name      VARCHAR2(30),
    tablespace_name VARCHAR2(30),
    comments        VARCHAR2(4000),
    last_analyzed   DATE,
    count           NUMBER(12),
    count_date      DATE,
    xtxh            NUMBER(6) NOT NULL,
    CONSTRAINT pk_tableinfo PRIMARY KEY (table_id, xtxh)
);
COMMENT ON TABLE tableinfo IS '数据库表信息';
