-- Tables the developer test bench reads: units with their input codes and two
-- lists of insured persons with the birth dates to be corrected.

CREATE TABLE gy_dwdm (
    dwmc        VARCHAR2(40) NOT NULL,
    srm1        VARCHAR2(6),
    srm2        VARCHAR2(6),
    dwlb        NUMBER(2),
    CONSTRAINT pk_gy_dwdm PRIMARY KEY (dwmc)
);
COMMENT ON TABLE gy_dwdm IS '单位代码表';

CREATE TABLE gy_gfbr_temp (
    gfzh        VARCHAR2(30) NOT NULL,
    csrq        DATE,
    CONSTRAINT pk_gy_gfbr_temp PRIMARY KEY (gfzh)
);
COMMENT ON TABLE gy_gfbr_temp IS '公费病人临时表';

CREATE TABLE gflxmd (
    gfzh        VARCHAR2(30) NOT NULL,
    sfzhm       VARCHAR2(20),
    CONSTRAINT pk_gflxmd PRIMARY KEY (gfzh)
);
COMMENT ON TABLE gflxmd IS '公费离休名单';

CREATE TABLE lflxmd (
    gfzh        VARCHAR2(30) NOT NULL,
    sfzhm       VARCHAR2(20),
    CONSTRAINT pk_lflxmd PRIMARY KEY (gfzh)
);
COMMENT ON TABLE lflxmd IS '劳费离休名单';
