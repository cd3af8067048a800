(use-modules (oop goops))

(define-class <shape> ())
(define-class <circle> (<shape>))
(define-class <square> (<shape>))

(define-method (meet (a <shape>) (b <shape>)) 1)
(define-method (meet (a <circle>) (b <shape>)) (+ 2 (next-method a b)))
(define-method (meet (a <circle>) (b <square>)) (+ 4 (next-method a b)))

(define circle (make <circle>))
(define square (make <square>))

(define (work)
  (let count ((i 0) (sum 0))
    (if (< i 500)
        (count (+ i 1)
               (+ (+ sum (meet square circle)) (+ (meet circle circle) (meet circle square))))
        sum)))
